#pragma once
// FakeWebClient: a WebClient without a network, for game tests.
//
// A test states the answers first (`setResult` for any WebResult, `setAnswer` for a status and a
// text), then lets the game ask. Every request finishes in the first poll() after its get(), as a
// real one finishes in a later frame, with the answer stored for its exact URL at the time of the
// get(); a URL without an answer ends as a network error, so a game path that asks an unexpected
// address fails visibly instead of hanging. `requestedUrls()` lists every address asked, in order.
//
// Owned by the test, installed where the app would install the real client. Game thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/WebClient.h"

namespace engine {

class FakeWebClient final : public WebClient {
 public:
  // The result given to every later get() of exactly `url`.
  void setResult(std::string url, WebResult result);
  // A complete answer: `status` with `text`; isHttpError follows the status as the real client's.
  void setAnswer(std::string url, long status, std::string text);
  void clearResults() { results_.clear(); }

  std::shared_ptr<WebRequest> get(std::string_view url) override;
  void poll() override;

  const std::vector<std::string>& requestedUrls() const { return requestedUrls_; }
  int inFlight() const { return static_cast<int>(pending_.size()); }

 private:
  std::map<std::string, WebResult, std::less<>> results_;
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebResult>> pending_;
  std::vector<std::string> requestedUrls_;
};

}  // namespace engine
