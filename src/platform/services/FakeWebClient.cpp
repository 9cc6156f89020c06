/*
 * Answers requests from a table keyed by exact URL: get() picks the result and queues it, and the
 * next poll() finishes the queued requests in call order.
 */
#include "platform/services/FakeWebClient.h"

namespace engine {

void FakeWebClient::setResult(std::string url, WebResult result) {
  // A repeated URL replaces its earlier result.
  results_.insert_or_assign(std::move(url), std::move(result));
}

void FakeWebClient::setAnswer(std::string url, long status, std::string text) {
  WebResult result;
  result.status = status;
  result.isHttpError = status >= 400;
  result.text = std::move(text);
  setResult(std::move(url), std::move(result));
}

std::shared_ptr<WebRequest> FakeWebClient::get(std::string_view url) {
  requestedUrls_.emplace_back(url);
  WebResult result;
  if (auto it = results_.find(url); it != results_.end()) {
    // Copied, not moved, so the same URL can be requested again; a later setResult() does not
    // change this pending answer.
    result = it->second;
  } else {
    result.isNetworkError = true;
    result.error = "no answer set for " + std::string(url);
  }
  auto request = std::make_shared<WebRequest>();
  pending_.emplace_back(request, std::move(result));
  return request;
}

void FakeWebClient::poll() {
  if (pending_.empty()) return;
  // Swapped out so a request made while results are handed out waits for the next poll.
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebResult>> finishing;
  finishing.swap(pending_);
  for (auto& [request, result] : finishing) request->finish(std::move(result));
}

}  // namespace engine
