// The web client against a real HTTP server on the loopback interface: answers, the ways a network
// fails, and the bounds that keep a bad server from holding a request open. Also the settings that
// set those bounds, and the fake client game tests use instead.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/CurlWebClient.h"
#include "platform/services/FakeWebClient.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/WebTimeouts.h"
#include "support/LocalHttpServer.h"

namespace {

using bmtest::LocalHttpServer;
using engine::CurlWebClient;
using engine::WebClient;
using engine::WebRequest;
using engine::WebResult;
using engine::WebTimeouts;
using Clock = std::chrono::steady_clock;

// Far above any bound a test sets, so a loaded machine never fails a test that works, yet small
// enough that a bound that is not applied shows up as a failure rather than a hung run.
constexpr double kGuardSeconds = 10.0;

// Measured on the steady clock, so a change of the system time during a run can neither stretch
// nor shorten a measured wait.
double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Polls as the frame loop would, until every request is done or the guard runs out.
bool pollUntilDone(WebClient& client, const std::vector<std::shared_ptr<WebRequest>>& requests,
                   double guardSeconds = kGuardSeconds) {
  const auto start = Clock::now();
  // The requests are checked after each poll, because that is where results arrive. An empty list
  // counts as done after the first round, and a guard of zero returns false without polling at
  // all.
  while (secondsSince(start) < guardSeconds) {
    client.poll();
    bool all = true;
    for (const auto& r : requests) all = all && r->isDone();
    if (all) return true;
    // The pause keeps the loop from spinning. It also means a measured time can be a millisecond
    // or more longer than the request really took.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// While `done` is false, `result` is just a default value and says nothing about the request, so
// look at `done` first.
struct Fetched {
  bool done = false;
  WebResult result;
  double seconds = 0.0;
};

// The clock starts before get(), so `seconds` covers the whole wait as a caller sees it. If the
// guard runs out, the result is left unread.
Fetched fetch(WebClient& client, const std::string& url) {
  const auto start = Clock::now();
  auto request = client.get(url);
  Fetched f;
  f.done = pollUntilDone(client, {request});
  f.seconds = secondsSince(start);
  if (f.done) f.result = request->result();
  return f;
}

// The ASSERT leaves this helper but not the test that called it. The status is deliberately not
// checked, since a body that breaks off after the headers still has one. The text must be empty
// even if part of a body had arrived.
void expectNetworkError(const Fetched& f) {
  ASSERT_TRUE(f.done) << "no result within " << kGuardSeconds << " s";
  EXPECT_TRUE(f.result.isNetworkError);
  EXPECT_FALSE(f.result.isHttpError);
  EXPECT_TRUE(f.result.text.empty()) << f.result.text;
  EXPECT_FALSE(f.result.error.empty());
}

// A port on which a socket is bound but not listening: connecting is refused at once, and no other
// program can start listening there while the test runs.
class RefusingPort {
 public:
  // The port in the zeroed address is 0, which asks the kernel to pick a free one. getsockname()
  // then reads back which port that was. There is no listen() call, and that is what makes
  // connecting fail.
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  // Closing the socket gives the port back, so the object has to outlive the requests aimed at it.
  ~RefusingPort() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A listening socket whose accept queue is full: the kernel drops further connection attempts
// without an answer, which is what a host behind a black-holing firewall looks like.
class UnreachablePort {
 public:
  // Listens with a backlog of 1 and never accepts, so completed connections pile up in the queue
  // until it has no room left. The port comes from the kernel, as in RefusingPort.
  UnreachablePort() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listenFd_, 1);
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Connect fillers until one hangs; that one is dropped again, the queue stays full.
    for (int i = 0; i < 16 && !full_; ++i) {
      // Non-blocking, so that connect() returns at once and the poll() below can put a limit on
      // the wait.
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
      pollfd p{fd, POLLOUT, 0};
      // Zero means 300 ms passed without the socket becoming writable or reporting an error. A
      // handshake on loopback normally finishes far sooner, so this attempt got no answer. The
      // loop ends here, so the long wait is paid once.
      if (::poll(&p, 1, 300) == 0) {
        full_ = true;
        ::close(fd);
      } else {
        // Nobody accepts this connection, so it keeps its place in the queue. The descriptor is
        // kept for the destructor to close.
        fillers_.push_back(fd);
      }
    }
  }
  ~UnreachablePort() {
    for (int fd : fillers_) ::close(fd);
    ::close(listenFd_);
  }
  int port() const { return port_; }
  bool full() const { return full_; }

 private:
  int listenFd_ = -1;
  int port_ = 0;
  bool full_ = false;
  std::vector<int> fillers_;
};

// Clients are locals of the test bodies, so they are destroyed before the server and the log
// capture. `log_` is declared first and therefore also covers whatever is logged while the server
// starts and stops.
class WebClientTest : public ::testing::Test {
 protected:
  // Runs before the test body creates its client. The final 1 replaces a value that is already
  // set, and curl takes a lone star to mean that no host goes through a proxy.
  void SetUp() override {
    // A proxy from the environment would take the loopback requests elsewhere.
    ::setenv("no_proxy", "*", 1);
  }

  // All three are in seconds, in the order connect, total, stall: quick(20, 1, 20) leaves the
  // total time as the bound that strikes first.
  static WebTimeouts quick(float connect, float total, float stall) {
    WebTimeouts t;
    t.connectSeconds = connect;
    t.totalSeconds = total;
    t.stallSeconds = stall;
    return t;
  }

  // Sets status and body and leaves the other fields at their defaults, so a test can bend one of
  // them afterwards, such as the announced length.
  static LocalHttpServer::Reply answer(int status, std::string body) {
    LocalHttpServer::Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }

  // The redirect has a body of its own, "moved", so a client that stopped here would be told apart
  // from one that reached the target.
  static LocalHttpServer::Reply redirect(std::string location) {
    LocalHttpServer::Reply r = answer(302, "moved");
    r.headers.emplace_back("Location", std::move(location));
    return r;
  }

  engine::LogCapture log_;
  LocalHttpServer server_;
};

TEST_F(WebClientTest, CompleteAnswersKeepStatusAndBody) {
  struct Case {
    const char* path;
    int status;
    std::string body;
  };
  std::string large(300'000, '\0');
  // The letters repeat every 26 bytes, so a lost or misplaced piece usually shows in the content.
  // Dropping 16,384 bytes, for example, would shift all that follows by 4 letters.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
  const std::vector<Case> cases = {
      {"/ok", 200, "hello, moor"},
      {"/empty", 204, ""},
      {"/large", 200, large},  // arrives in many pieces
      {"/missing", 404, "no such page"},
      {"/broken", 500, "{\"error\":\"server fell over\"}"},
  };
  for (const auto& c : cases) server_.route(c.path, answer(c.status, c.body));

  // One client serves all cases in turn, which also shows that an error answer does not spoil the
  // request after it.
  CurlWebClient client(quick(5, 10, 5));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Fetched f = fetch(client, server_.url(c.path));
    ASSERT_TRUE(f.done);
    EXPECT_FALSE(f.result.isNetworkError) << f.result.error;
    // A 404 or 500 is a complete answer: it sets the HTTP error flag, keeps its body and is not a
    // network error.
    EXPECT_EQ(f.result.isHttpError, c.status >= 400);
    EXPECT_EQ(f.result.status, c.status);
    EXPECT_EQ(f.result.text, c.body);
  }
  EXPECT_EQ(client.inFlight(), 0);
  EXPECT_TRUE(log_.lines().empty()) << "an HTTP answer is not a failure to log";
}

TEST_F(WebClientTest, RedirectsAreFollowedOnlyOverHttpAndOnlyAFewTimes) {
  server_.route("/old", redirect("/new"));
  server_.route("/new", answer(200, "new home"));
  server_.route("/to-file", redirect("file:///etc/hostname"));
  // The target is the test server's own port, so following this redirect would show up as a second
  // connection.
  server_.route("/to-ftp", redirect("ftp://127.0.0.1:" + std::to_string(server_.port()) + "/"));
  server_.route("/loop", redirect("/loop"));
  CurlWebClient client(quick(5, 10, 5));

  const Fetched moved = fetch(client, server_.url("/old"));
  ASSERT_TRUE(moved.done);
  EXPECT_FALSE(moved.result.isNetworkError) << moved.result.error;
  EXPECT_EQ(moved.result.status, 200);
  EXPECT_EQ(moved.result.text, "new home");

  for (const char* path : {"/to-file", "/to-ftp"}) {
    SCOPED_TRACE(path);
    // For the file target a followed redirect would open no connection, so there the check for a
    // network error with empty text does the work. The exact count also requires each fetch to
    // open a connection of its own.
    const int connectionsBefore = server_.connectionCount();
    expectNetworkError(fetch(client, server_.url(path)));
    EXPECT_EQ(server_.connectionCount(), connectionsBefore + 1) << "the redirect was followed";
  }

  // The first request counts too: a limit of 3 redirects, say, would let the server see 4
  // requests. Only the difference is compared, because earlier fetches are in the list as well.
  const std::size_t requestsBefore = server_.requestedTargets().size();
  expectNetworkError(fetch(client, server_.url("/loop")));
  EXPECT_EQ(server_.requestedTargets().size() - requestsBefore,
            static_cast<std::size_t>(CurlWebClient::kMaxRedirects + 1));
}

// Checks the choice of protocols directly, without any network traffic. The scheme is matched
// regardless of case, and "httpsx" shows that merely starting with "https" is not enough.
TEST_F(WebClientTest, AnHttpsRequestIsNeverRedirectedToPlainHttp) {
  struct Case {
    const char* url;
    const char* protocols;
  };
  for (const Case& c : {Case{"https://example.org/a", "https"}, Case{"HTTPS://example.org/a", "https"},
                        Case{"http://example.org/a", "http,https"}, Case{"httpsx", "http,https"},
                        Case{"", "http,https"}}) {
    EXPECT_STREQ(CurlWebClient::RedirectProtocolsFor(c.url), c.protocols) << c.url;
  }
}

TEST_F(WebClientTest, FailuresAreLoggedWithoutTheQuery) {
  RefusingPort nobody;
  const std::string base = "http://127.0.0.1:" + std::to_string(nobody.port()) + "/collect";
  CurlWebClient client(quick(5, 10, 5));
  expectNetworkError(fetch(client, base + "?sType=a&sSecret=hush#frag"));
  ASSERT_EQ(log_.lines().size(), 1u);
  // Since " failed: " must follow the base address directly, neither query nor fragment can stand
  // between them. The next check covers the rest of the line, including the error text.
  EXPECT_TRUE(log_.lines()[0].starts_with("Web: GET " + base + " failed: ")) << log_.lines()[0];
  EXPECT_EQ(log_.lines()[0].find("hush"), std::string::npos);
}

TEST_F(WebClientTest, AtMostAFewTransfersRunAtOnceAndTheRestWaitTheirTurn) {
  LocalHttpServer::Reply silent;
  silent.answer = false;
  server_.route("/silent", silent);
  server_.route("/ok", answer(200, "fine"));
  // The total and stall limits lie beyond the guard, so the silent requests still hold their
  // places when the counts are checked.
  CurlWebClient client(quick(5, 30, 30));
  std::vector<std::shared_ptr<WebRequest>> hung;
  for (std::size_t i = 0; i < CurlWebClient::kMaxInFlight + 4; ++i) hung.push_back(client.get(server_.url("/silent")));
  const auto start = Clock::now();
  // Connections are opened while the client is polled, so the loop has to keep polling while it
  // waits for them.
  while (server_.connectionCount() < static_cast<int>(CurlWebClient::kMaxInFlight) && secondsSince(start) < kGuardSeconds) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < 100; ++i) {  // time enough for any extra connection to arrive
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(server_.connectionCount(), static_cast<int>(CurlWebClient::kMaxInFlight));
  // The count includes requests that are still waiting for a place, so it is four more than the
  // number of connections.
  EXPECT_EQ(client.inFlight(), static_cast<int>(hung.size()));
  for (const auto& r : hung) EXPECT_FALSE(r->isDone());

  // Waiting ones start, in order, as places come free; a full queue refuses.
  CurlWebClient fresh(quick(5, 10, 5));
  std::vector<std::shared_ptr<WebRequest>> many;
  // Fills every running place and every waiting place. No poll happens in between, so nothing can
  // finish early and make room for one more.
  for (std::size_t i = 0; i < CurlWebClient::kMaxInFlight + CurlWebClient::kMaxWaiting; ++i) {
    many.push_back(fresh.get(server_.url("/ok")));
  }
  // A refusal also comes back as a normal request that fails during a later poll, so callers need
  // no separate path for it.
  auto refused = fresh.get(server_.url("/ok"));
  ASSERT_TRUE(pollUntilDone(fresh, many));
  for (const auto& r : many) EXPECT_EQ(r->result().text, "fine");
  ASSERT_TRUE(pollUntilDone(fresh, {refused}));
  EXPECT_TRUE(refused->result().isNetworkError);
  EXPECT_EQ(refused->result().error, "too many requests waiting");
}

TEST_F(WebClientTest, BadOrForeignAddressesFailWithoutTouchingAnything) {
  const std::string port = std::to_string(server_.port());
  // Four of the foreign schemes point at the test server's port, so an attempt to use them would
  // be counted as a connection. The last address has a NUL in the middle: read as a C string it
  // would end after "/ok" and look valid. It needs std::string(1, '\0') because appending the
  // literal "\0" would add nothing.
  const std::vector<std::string> urls = {
      "",
      "not a url",
      "http://",
      "file:///etc/hostname",
      "ftp://127.0.0.1:" + port + "/",
      "telnet://127.0.0.1:" + port,
      "dict://127.0.0.1:" + port + "/d:word",
      "gopher://127.0.0.1:" + port + "/",
      server_.url("/ok") + std::string(1, '\0') + "/../secret",
  };
  CurlWebClient client(quick(5, 10, 5));
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    auto request = client.get(url);
    EXPECT_FALSE(request->isDone()) << "results arrive in poll(), never inside get()";
    ASSERT_TRUE(pollUntilDone(client, {request}));
    // The request is already done, so its result is wrapped by hand to reuse the common checks.
    // They ignore the time, hence 0.
    expectNetworkError(Fetched{true, request->result(), 0.0});
  }
  EXPECT_EQ(server_.connectionCount(), 0);
  EXPECT_EQ(log_.lines().size(), urls.size()) << "each failure is logged once";
}

TEST_F(WebClientTest, RefusedConnectionIsANetworkErrorLoggedOnce) {
  RefusingPort nobody;
  const std::string url = "http://127.0.0.1:" + std::to_string(nobody.port()) + "/";
  CurlWebClient client(quick(5, 10, 5));

  const Fetched f = fetch(client, url);
  expectNetworkError(f);
  // No answer arrived, so there is no status to report.
  EXPECT_EQ(f.result.status, 0);
  ASSERT_EQ(log_.lines().size(), 1u);
  // The log line ends with the same error text that the caller receives.
  EXPECT_EQ(log_.lines()[0], "Web: GET " + url + " failed: " + f.result.error);
}

TEST_F(WebClientTest, BodyCutOffBeforeItsLengthIsANetworkError) {
  LocalHttpServer::Reply cut = answer(200, "only the first part");
  // The answer promises 500 bytes but its body has 19. Those 19 must not reach the caller as if
  // they were the whole text.
  cut.contentLength = 500;
  server_.route("/cut", cut);
  CurlWebClient client(quick(5, 10, 5));

  const Fetched f = fetch(client, server_.url("/cut"));
  expectNetworkError(f);
  EXPECT_EQ(f.result.status, 200) << "the status that did arrive is kept for diagnosis";
}

TEST_F(WebClientTest, OversizedBodiesAreRefused) {
  // One byte past the limit, the smallest size that must be refused.
  const std::string huge(CurlWebClient::kMaxBodyBytes + 1, 'x');
  LocalHttpServer::Reply announced = answer(200, huge);
  LocalHttpServer::Reply unannounced = answer(200, huge);  // only the byte count can catch it
  unannounced.sendLength = false;
  server_.route("/announced", announced);
  server_.route("/unannounced", unannounced);
  CurlWebClient client(quick(5, 10, 5));

  for (const char* path : {"/announced", "/unannounced"}) {
    SCOPED_TRACE(path);
    const Fetched f = fetch(client, server_.url(path));
    expectNetworkError(f);
    // The wording separates this refusal from a timeout or a broken connection, which would also
    // be network errors.
    EXPECT_NE(f.result.error.find("larger than"), std::string::npos) << f.result.error;
  }
}

// Each bound is tested with the other two far away, so only the bound under test can end the
// request within the guard.
TEST_F(WebClientTest, SilentServerEndsWithinTheTotalTimeout) {
  LocalHttpServer::Reply silent;
  silent.answer = false;
  server_.route("/silent", silent);
  // Only the total limit of 1 second can end this request, as the other two lie beyond the 10
  // second guard. The 6 seconds allowed below leave room for a slow machine.
  CurlWebClient client(quick(20, 1, 20));

  const Fetched f = fetch(client, server_.url("/silent"));
  expectNetworkError(f);
  EXPECT_LT(f.seconds, 6.0);
}

TEST_F(WebClientTest, StalledBodyEndsWithinTheStallLimit) {
  // Headers, then silence. No body bytes at all, so curl's rate average cannot delay the verdict.
  LocalHttpServer::Reply stalled = answer(200, "");
  // With 10,000 bytes promised, none sent and the connection held open, the client sees neither an
  // end nor a cut-off, just a transfer that makes no progress.
  stalled.contentLength = 10'000;
  stalled.holdOpen = true;
  server_.route("/stalled", stalled);
  CurlWebClient client(quick(20, 60, 1));

  const Fetched f = fetch(client, server_.url("/stalled"));
  expectNetworkError(f);
  EXPECT_LT(f.seconds, 8.0);
}

TEST_F(WebClientTest, UnreachableHostEndsWithinTheConnectTimeout) {
  UnreachablePort blackHole;
  // With room left in the queue the connection would succeed, and the connect limit would not be
  // what ends the request.
  if (!blackHole.full()) GTEST_SKIP() << "this kernel never drops connection attempts";
  CurlWebClient client(quick(1, 60, 60));

  const Fetched f = fetch(client, "http://127.0.0.1:" + std::to_string(blackHole.port()) + "/");
  expectNetworkError(f);
  EXPECT_LT(f.seconds, 8.0);
}

TEST_F(WebClientTest, ConcurrentRequestsEachGetTheirOwnAnswer) {
  LocalHttpServer::Reply silent;
  silent.answer = false;
  server_.route("/silent", silent);
  for (int i = 0; i < 4; ++i) {
    server_.route("/item/" + std::to_string(i), answer(i == 2 ? 404 : 200, "item " + std::to_string(i)));
  }
  CurlWebClient client(quick(5, 30, 30));

  // Asked first, so a client that worked through its requests strictly one after another would
  // never reach the items within the guard.
  auto hanging = client.get(server_.url("/silent"));
  std::vector<std::shared_ptr<WebRequest>> items;
  for (int i = 0; i < 4; ++i) items.push_back(client.get(server_.url("/item/" + std::to_string(i))));
  // Counted before any poll: the hanging request and the four items.
  EXPECT_EQ(client.inFlight(), 5);

  ASSERT_TRUE(pollUntilDone(client, items));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[static_cast<std::size_t>(i)]->result().text, "item " + std::to_string(i));
    EXPECT_EQ(items[static_cast<std::size_t>(i)]->result().isHttpError, i == 2);
  }
  EXPECT_FALSE(hanging->isDone()) << "a hung server holds up only its own request";
  EXPECT_EQ(client.inFlight(), 1);
}

TEST_F(WebClientTest, DestroyingTheClientEndsRequestsInFlight) {
  LocalHttpServer::Reply silent;
  silent.answer = false;
  server_.route("/silent", silent);
  // Declared outside the block so that it outlives the client and can be examined afterwards.
  std::shared_ptr<WebRequest> request;
  {
    CurlWebClient client(quick(5, 30, 30));
    request = client.get(server_.url("/silent"));
    // Gives the transfer time to get under way, so the destructor meets a request in progress and
    // not one just queued.
    for (int i = 0; i < 20; ++i) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(request->isDone());
  }
  ASSERT_TRUE(request->isDone()) << "a routine waiting on it would never resume";
  // With the client gone no poll can deliver a result any more, so the destructor itself has to
  // finish the request with an error.
  EXPECT_TRUE(request->result().isNetworkError);
}

// --- timeouts from the settings store ---------------------------------------------------------

// Just enough of a store to hold values of each type, as the real stores keep them.
class TinySettings final : public engine::SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;
  // std::less<> lets find() take a string_view directly, without building a string for each
  // lookup.
  std::map<std::string, Value, std::less<>> values;

  int getInt(std::string_view key, int d) const override { return read<int>(key, d); }
  float getFloat(std::string_view key, float d) const override { return read<float>(key, d); }
  std::string getString(std::string_view key, std::string_view d) const override {
    return read<std::string>(key, std::string(d));
  }
  bool hasKey(std::string_view key) const override { return values.find(key) != values.end(); }
  // Replaces the old value together with its type: after setInt() on a key that held a float,
  // getFloat() returns its fallback.
  void setInt(std::string_view key, int v) override { values.insert_or_assign(std::string(key), v); }
  void setFloat(std::string_view key, float v) override {
    values.insert_or_assign(std::string(key), v);
  }
  void setString(std::string_view key, std::string_view v) override {
    values.insert_or_assign(std::string(key), std::string(v));
  }
  void deleteKey(std::string_view key) override {
    // Erased through the iterator, because find() accepts a string_view here. A missing key is
    // ignored.
    if (auto it = values.find(key); it != values.end()) values.erase(it);
  }
  void deleteAll() override { values.clear(); }
  bool endFrame() override { return true; }

 private:
  // The stored type must match exactly and nothing is converted: an int 5 read as float gives the
  // fallback, just as a missing key does.
  template <typename T>
  T read(std::string_view key, T fallback) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return fallback;
    return std::get<T>(it->second);
  }
};

TEST(WebTimeoutsTest, FromSettingsKeepsGoodValuesAndReplacesBadOnes) {
  constexpr const char* kConnect = "engine.web.connect_timeout_s";
  constexpr const char* kTotal = "engine.web.total_timeout_s";
  constexpr const char* kStall = "engine.web.stall_timeout_s";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    const char* key;  // nullptr: the store is empty
    TinySettings::Value stored;
    float expected;   // of the field under `key`; the others keep their defaults
    std::string logged;
  };
  // The accepted range excludes 0 and includes 600, so 600 is kept while 601 is replaced. The
  // integer 5 would be a fine number of seconds, but it is not stored as a float and so counts as
  // bad. In the first case key and value are unused.
  const std::vector<Case> cases = {
      {"empty store", nullptr, 0, 0, ""},
      {"short connect", kConnect, 0.5f, 0.5f, ""},
      {"longest total", kTotal, 600.0f, 600.0f, ""},
      {"zero", kConnect, 0.0f, 10.0f, "Web: engine.web.connect_timeout_s = 0 is outside (0, 600]; using 10"},
      {"negative", kTotal, -3.0f, 30.0f, "Web: engine.web.total_timeout_s = -3 is outside (0, 600]; using 30"},
      {"absurd", kStall, 601.0f, 15.0f, "Web: engine.web.stall_timeout_s = 601 is outside (0, 600]; using 15"},
      {"infinite", kTotal, inf, 30.0f, "Web: engine.web.total_timeout_s = inf is outside (0, 600]; using 30"},
      {"not a number", kStall, nan, 15.0f, "Web: engine.web.stall_timeout_s is not a real number; using 15"},
      {"stored as text", kConnect, std::string("fast"), 10.0f, "Web: engine.web.connect_timeout_s is not a real number; using 10"},
      {"stored as integer", kTotal, 5, 30.0f, "Web: engine.web.total_timeout_s is not a real number; using 30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TinySettings settings;
    if (c.key != nullptr) settings.values.insert_or_assign(c.key, c.stored);
    // Must exist before fromSettings() runs, or the warning would be missed. A new capture per
    // case keeps the lines of one case out of the next.
    engine::LogCapture log;
    const WebTimeouts t = WebTimeouts::fromSettings(settings);

    // Starts from the defaults and changes just the field the case names, so a bad value in one
    // setting is also shown to leave the other two alone.
    WebTimeouts expected;
    // A std::string must not be built from a null pointer, so the empty store gets an empty key
    // that matches none of the three names.
    const std::string key = c.key != nullptr ? c.key : "";
    if (key == kConnect) expected.connectSeconds = c.expected;
    if (key == kTotal) expected.totalSeconds = c.expected;
    if (key == kStall) expected.stallSeconds = c.expected;
    // Exact comparison is fine here: the values are either passed through or defaults, and NaN is
    // expected to have been replaced.
    EXPECT_EQ(t.connectSeconds, expected.connectSeconds);
    EXPECT_EQ(t.totalSeconds, expected.totalSeconds);
    EXPECT_EQ(t.stallSeconds, expected.stallSeconds);
    if (c.logged.empty()) {
      EXPECT_TRUE(log.lines().empty());
    } else {
      // Comparing the whole list also rules out a second warning for the same setting.
      EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged});
    }
  }
}

// --- the fake client ----------------------------------------------------------------------------

TEST(FakeWebClientTest, AnswersFinishOnTheNextPollInOrderAsked) {
  engine::FakeWebClient web;
  web.setAnswer("https://example.test/news", 200, "news of the moor");
  web.setAnswer("https://example.test/gone", 410, "gone");

  auto news = web.get("https://example.test/news");
  auto gone = web.get("https://example.test/gone");
  // No answer was set for this address. The fake reports that as a network error, not as a 404.
  auto unknown = web.get("https://example.test/other");
  EXPECT_FALSE(news->isDone());
  EXPECT_EQ(web.inFlight(), 3);

  web.poll();
  auto later = web.get("https://example.test/news");
  ASSERT_TRUE(news->isDone() && gone->isDone() && unknown->isDone());
  EXPECT_FALSE(later->isDone()) << "asked after the poll, answered by the next one";
  EXPECT_EQ(news->result().text, "news of the moor");
  EXPECT_FALSE(news->result().isHttpError);
  EXPECT_TRUE(gone->result().isHttpError);
  EXPECT_EQ(gone->result().status, 410);
  EXPECT_TRUE(unknown->result().isNetworkError);
  // Addresses are recorded when asked for, not when answered: the list already holds the last one,
  // still pending, along with the unknown address and the repeat.
  EXPECT_EQ(web.requestedUrls(),
            (std::vector<std::string>{"https://example.test/news", "https://example.test/gone",
                                      "https://example.test/other", "https://example.test/news"}));
  web.poll();
  EXPECT_TRUE(later->isDone());
}

}  // namespace
