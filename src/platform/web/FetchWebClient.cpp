/*
 * Runs GET requests through emscripten_fetch and finishes them only in poll() or the destructor.
 * get() places each request in one of three lists: running, waiting for a slot, or refused with
 * its reason already set. A browser callback stores the answer on its transfer and marks it ended;
 * the next poll() finishes refused and ended requests, then moves waiting ones into the freed
 * slots.
 */
#include "platform/web/FetchWebClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

std::string_view LoggedUrl(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

WebResult NetworkError(std::string reason, long status = 0) {
  WebResult result;
  result.isNetworkError = true;
  result.status = status;
  result.error = std::move(reason);
  return result;
}

// Parks the answer on the transfer; poll() hands it out. Called by the browser between frames.
void OnEnd(emscripten_fetch_t* fetch) {
  auto* transfer = static_cast<FetchWebClient::Transfer*>(fetch->userData);
  // Closing an unfinished fetch calls onerror, so the destructor's own close can land here;
  // returning avoids closing the same fetch twice.
  if (transfer == nullptr || transfer->closing) return;
  const long status = fetch->status;
  if (status == 0) {
    // The status text of an answer that never came is left over from the browser's request object
    // ("Not Found" for a refused connection): it says nothing.
    transfer->result = NetworkError("no answer (refused, timed out or blocked)");
  } else if (fetch->numBytes > FetchWebClient::kMaxBodyBytes) {
    // A body of exactly 8388608 bytes still passes; a larger one is dropped, but its status is
    // kept.
    transfer->result = NetworkError("response larger than " + std::to_string(FetchWebClient::kMaxBodyBytes) + " bytes", status);
  } else {
    transfer->result = WebResult{};
    transfer->result.status = status;
    transfer->result.isHttpError = status >= 400;
    if (fetch->data != nullptr && fetch->numBytes > 0) {
      transfer->result.text.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
  }
  transfer->ended = true;
  // Cleared because the close below frees the fetch; the body has to be copied out before that.
  transfer->fetch = nullptr;
  emscripten_fetch_close(fetch);
}

}  // namespace

FetchWebClient::FetchWebClient(WebTimeouts timeouts) : timeouts_(timeouts) {}

FetchWebClient::~FetchWebClient() {
  for (auto& transfer : running_) {
    transfer->closing = true;
    if (transfer->fetch != nullptr) emscripten_fetch_close(static_cast<emscripten_fetch_t*>(transfer->fetch));
    transfer->request->finish(NetworkError("web client closed"));
  }
  for (auto& transfer : waiting_) transfer->request->finish(NetworkError("web client closed"));
  for (auto& transfer : refused_) transfer->request->finish(std::move(transfer->result));
}

std::shared_ptr<WebRequest> FetchWebClient::get(std::string_view url) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::make_shared<WebRequest>();
  transfer->url = std::string(url);
  std::shared_ptr<WebRequest> request = transfer->request;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    transfer->result = NetworkError("only http and https addresses are fetched");
    refused_.push_back(std::move(transfer));
  } else if (running_.size() >= kMaxInFlight) {
    // Ended transfers hold their slot until poll() refills it, so a new request cannot overtake
    // waiting ones. With 8 running and 256 waiting, the next request is refused.
    if (waiting_.size() >= kMaxWaiting) {
      transfer->result = NetworkError("too many requests waiting");
      refused_.push_back(std::move(transfer));
    } else {
      waiting_.push_back(std::move(transfer));
    }
  } else {
    start(std::move(transfer));
  }
  return request;
}

void FetchWebClient::start(std::unique_ptr<Transfer> transfer) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // 30 s becomes 30000 ms; the floor of 1 matters because a browser timeout of 0 means no limit.
  attr.timeoutMSecs = static_cast<unsigned>(std::max(1L, std::lround(timeouts_.totalSeconds * 1000.0f)));
  attr.onsuccess = OnEnd;
  attr.onerror = OnEnd;
  attr.userData = transfer.get();
  Transfer* raw = transfer.get();
  running_.push_back(std::move(transfer));
  // The callbacks may run inside emscripten_fetch when it fails at once; the transfer is in place.
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, raw->url.c_str());
  // After an immediate failure OnEnd has already closed the fetch, so the returned pointer must
  // not be kept.
  if (!raw->ended) raw->fetch = fetch;
}

void FetchWebClient::poll() {
  // waiting_ needs no test: it fills only while running_ is full, and slots are freed only further
  // down.
  if (running_.empty() && refused_.empty()) return;
  auto finish = [](Transfer& transfer) {
    if (transfer.result.isNetworkError) {
      Log::error("Web", "GET " + std::string(LoggedUrl(transfer.url)) + " failed: " + transfer.result.error);
    }
    transfer.request->finish(std::move(transfer.result));
  };
  for (auto& transfer : refused_) finish(*transfer);
  refused_.clear();
  for (auto& transfer : running_) {
    if (transfer->ended) finish(*transfer);
  }
  std::erase_if(running_, [](const std::unique_ptr<Transfer>& t) { return t->ended; });
  // A transfer that fails inside start() still occupies a slot until the next poll(), so this loop
  // makes at most eight starts.
  while (running_.size() < kMaxInFlight && !waiting_.empty()) {
    std::unique_ptr<Transfer> next = std::move(waiting_.front());
    waiting_.pop_front();
    start(std::move(next));
  }
}

}  // namespace engine
