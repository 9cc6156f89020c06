#pragma once
// LocalHttpServer: a real HTTP/1.1 server on 127.0.0.1, for tests of code that talks to the web.
//
// A test builds one, says what each path answers with `route()`, and points its client at `url()`.
// The server binds an ephemeral port and serves from its own thread until it is destroyed, so tests
// can run side by side. Besides ordinary answers it can misbehave on purpose, the way real servers
// fail: say nothing at all, announce more body than it sends and hang up, or send part of a body and
// then go quiet. Every connection is closed after one answer (no keep-alive), which keeps
// `connectionCount()` an exact count of what the client tried.
//
// Routes may be changed while the server runs; reads of the request log are safe from the test
// thread at any time.

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace bmtest {

class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // sent after the status line
    // The Content-Length sent; by default the body's real size. Larger than the body and the answer
    // is cut off; std::nullopt with `sendLength` false means "the body ends when I close".
    std::optional<std::size_t> contentLength;
    bool sendLength = true;
    bool answer = true;     // false: read the request, then never say a word
    bool holdOpen = false;  // keep the connection open after what was sent, until the client leaves
  };

  LocalHttpServer();  // throws std::runtime_error when no socket can be bound
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port><path>"; `path` starts with '/'.
  std::string url(std::string_view path) const;

  // What a request for exactly `target` (path and query) gets. Unknown targets get 404 "no route".
  void route(std::string target, Reply reply);

  int connectionCount() const { return connections_.load(); }
  // The request targets, in the order their heads were complete.
  std::vector<std::string> requestedTargets() const;
  // The last request head as received (request line and headers, without the blank line).
  std::string lastRequestHead() const;

 private:
  void serve();
  Reply replyFor(const std::string& target) const;

  int listenFd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::vector<std::string> targets_;
  std::string lastHead_;
  std::thread thread_;
};

}  // namespace bmtest
