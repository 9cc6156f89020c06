// What the web client costs a frame: nothing while idle (the common case, every frame of a level),
// one curl step while a request hangs, and a whole GET over the loopback interface for scale.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/services/CurlWebClient.h"
#include "support/LocalHttpServer.h"

namespace {

engine::WebTimeouts longTimeouts() {
  engine::WebTimeouts t;
  t.connectSeconds = 60;
  t.totalSeconds = 600;
  t.stallSeconds = 600;
  return t;
}

void BM_PollIdle(benchmark::State& state) {
  engine::CurlWebClient client;
  for (auto _ : state) {
    client.poll();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PollIdle);

void BM_PollWithHungRequest(benchmark::State& state) {
  ::setenv("no_proxy", "*", 1);
  bmtest::LocalHttpServer server;
  bmtest::LocalHttpServer::Reply silent;
  silent.answer = false;
  server.route("/silent", silent);
  engine::CurlWebClient client(longTimeouts());
  auto request = client.get(server.url("/silent"));
  for (auto _ : state) client.poll();
  if (request->isDone()) state.SkipWithError("the hung request ended during the run");
}
BENCHMARK(BM_PollWithHungRequest);

void BM_LoopbackGet(benchmark::State& state) {
  ::setenv("no_proxy", "*", 1);
  bmtest::LocalHttpServer server;
  bmtest::LocalHttpServer::Reply reply;
  reply.body = "{\"news\":\"hello\"}";
  server.route("/news", reply);
  engine::CurlWebClient client(longTimeouts());
  for (auto _ : state) {
    auto request = client.get(server.url("/news"));
    while (!request->isDone()) client.poll();
    if (request->result().status != 200) state.SkipWithError("unexpected answer");
  }
}
BENCHMARK(BM_LoopbackGet)->Unit(benchmark::kMicrosecond);

}  // namespace
