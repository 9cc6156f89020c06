#pragma once
// FetchWebClient: the WebClient of the browser build, GET through the browser's fetch machinery
// (emscripten_fetch) in place of libcurl.
//
// The browser runs the transfers between frames and reports each end through a callback; the
// callback only parks the answer, and `poll()` (once per frame, from the engine) finishes the
// requests whose answers came in, so a request never finishes inside `get()` or outside a frame.
//
// The same narrow rules as the desktop client: only http:// and https:// addresses (anything else
// is refused without reaching the network), bodies larger than kMaxBodyBytes are refused, at most
// kMaxInFlight transfers at once with later ones waiting in order, and beyond kMaxWaiting waiting
// ones a request is refused. Redirects are the browser's business (it never follows an https page
// to plain http). Of the timeouts only the total bound applies; the browser has no connect or stall
// bound of its own. A refused connection, a timeout or a blocked cross-origin answer comes back
// with status 0 and ends as a network error; an answer with status >= 400 carries its body with
// isHttpError set. A failure logs one "Web: GET <url> failed: <reason>" line, the address without
// its query and fragment.
//
// Owned by the app. Destroying it ends every transfer in flight as a network error. Game thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/WebClient.h"
#include "platform/services/WebTimeouts.h"

namespace engine {

class FetchWebClient final : public WebClient {
 public:
  static constexpr std::size_t kMaxBodyBytes = std::size_t{8} << 20;
  static constexpr std::size_t kMaxInFlight = 8;
  static constexpr std::size_t kMaxWaiting = 256;

  explicit FetchWebClient(WebTimeouts timeouts = {});
  ~FetchWebClient() override;
  FetchWebClient(const FetchWebClient&) = delete;
  FetchWebClient& operator=(const FetchWebClient&) = delete;

  std::shared_ptr<WebRequest> get(std::string_view url) override;
  void poll() override;

  // Requests started and not yet finished.
  int inFlight() const { return static_cast<int>(running_.size() + waiting_.size()); }

  // One transfer; public for the browser's callbacks, which reach it through the fetch's user data.
  struct Transfer {
    std::shared_ptr<WebRequest> request;
    std::string url;
    void* fetch = nullptr;  // the emscripten_fetch_t while the browser runs it
    bool ended = false;     // the browser has answered; poll() finishes it
    bool closing = false;   // the client is going away: callbacks leave it alone
    WebResult result;
  };

 private:
  void start(std::unique_ptr<Transfer> transfer);

  WebTimeouts timeouts_;
  std::vector<std::unique_ptr<Transfer>> running_;
  std::deque<std::unique_ptr<Transfer>> waiting_;
  std::vector<std::unique_ptr<Transfer>> refused_;  // finish in the next poll(), like any other
};

}  // namespace engine
