#pragma once
// CurlWebClient: the real WebClient, HTTP and HTTPS GET on libcurl's multi interface.
//
// Every transfer runs inside `poll()`, which the engine calls once per frame: it lets curl move
// whatever bytes are ready and finishes the requests that ended, and never waits for the network.
// There is no worker thread; name lookups run on curl's own resolver thread, inside the timeouts.
// With nothing in flight `poll()` returns without calling into curl, so an idle client costs a
// frame nothing.
//
// What a request may do is narrow on purpose, since the addresses come from game data and web
// answers: only http:// and https://, also for redirects (at most kMaxRedirects of them); no other
// scheme ever reaches the network or the file system, and an https request is never redirected to
// plain http (RedirectProtocolsFor). Bodies larger than kMaxBodyBytes are refused. At most
// kMaxInFlight transfers run at once; later requests wait their turn in order (they count as in
// flight), and beyond kMaxWaiting waiting ones a request is refused.
//
// Results: a complete answer gives its status and body, with isHttpError set for status >= 400.
// Anything short of a complete answer (bad or forbidden address, refused connection, timeout,
// stall, a body cut off before its announced length) sets isNetworkError, leaves the text empty,
// puts curl's reason in `error` and logs one "Web: GET <url> failed: <reason>" line, the address
// without its query and fragment (LoggedUrl), which may carry a secret. The status of a cut-off
// answer is kept for diagnosis, but its partial body is not handed out.
//
// Owned by the app, which builds it with the timeouts from the settings store. Destroying it ends
// every transfer in flight as a network error, so no routine is left waiting on a dead client.
// Game thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/WebClient.h"
#include "platform/services/WebTimeouts.h"

namespace engine {

class CurlWebClient final : public WebClient {
 public:
  static constexpr long kMaxRedirects = 5;
  static constexpr std::size_t kMaxBodyBytes = std::size_t{8} << 20;
  static constexpr std::size_t kMaxInFlight = 8;
  static constexpr std::size_t kMaxWaiting = 256;

  // The schemes a redirect of `url` may go to: "https" for an https address (case as typed does
  // not matter), "http,https" for any other.
  static const char* RedirectProtocolsFor(std::string_view url);
  // `url` up to its query ('?') or fragment ('#'), for the log.
  static std::string_view LoggedUrl(std::string_view url);

  explicit CurlWebClient(WebTimeouts timeouts = {});
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  // Starts a GET and returns at once; the request finishes in a later poll(), never inside get().
  std::shared_ptr<WebRequest> get(std::string_view url) override;
  void poll() override;

  // Requests started and not yet finished.
  int inFlight() const;
  const WebTimeouts& timeouts() const { return timeouts_; }

 private:
  struct Impl;
  WebTimeouts timeouts_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
