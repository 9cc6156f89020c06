#pragma once
// A fixed number of frames for a benchmark whose frames move a scene on: with BENCH_FRAMES=N in
// the environment it runs exactly N frames (one run), so that two builds measured under callgrind
// count the same stretch of the scene. Without it the benchmark library picks the count by time,
// and the per-frame figure moves with it by a few percent.
//
//   BENCHMARK(BM_TurretsAtWork)->Apply(bench::FramesFromEnvironment);

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline void FramesFromEnvironment(benchmark::internal::Benchmark* b) {
  const char* text = std::getenv("BENCH_FRAMES");
  if (!text) return;
  char* end = nullptr;
  const long frames = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || frames <= 0) {
    std::fprintf(stderr, "BENCH_FRAMES=%s is not a count of frames; the benchmark picks its own\n", text);
    return;
  }
  b->Iterations(frames);
}

}  // namespace bench
