#include "platform/services/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

// One GET in flight. Lives on the heap so the addresses curl holds (WRITEDATA, ERRORBUFFER) stay
// put while the list of transfers grows and shrinks.
struct Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;
  std::string url;
  std::string body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
  }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) noexcept {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // A short return makes curl abort the transfer with a write error, which ends it as a network
  // error; that is how an oversized (or unallocatable) answer is refused mid-stream.
  if (transfer->body.size() + n > CurlWebClient::kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;
  }
  try {
    transfer->body.append(data, n);
  } catch (...) {
    return 0;
  }
  return n;
}

long toMillis(float seconds) { return std::max(1L, std::lround(seconds * 1000.0f)); }

// The stall bound is whole seconds in curl; round up so a configured 0.5 s still stalls out.
long toWholeSeconds(float seconds) { return std::max(1L, static_cast<long>(std::ceil(seconds))); }

std::string failureReason(CURLcode code, const Transfer& transfer) {
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return "response larger than " + std::to_string(CurlWebClient::kMaxBodyBytes) + " bytes";
  }
  // The error buffer says which bound was hit or where the connection went, curl_easy_strerror only
  // names the kind.
  if (transfer.errorBuffer[0] != '\0') return transfer.errorBuffer;
  return curl_easy_strerror(code);
}

WebResult networkError(std::string reason, long status = 0) {
  WebResult result;
  result.isNetworkError = true;
  result.status = status;
  result.error = std::move(reason);
  return result;
}

void logFailure(std::string_view url, std::string_view reason) {
  const std::string_view shown = CurlWebClient::LoggedUrl(url);
  std::string line;
  line.reserve(shown.size() + reason.size() + 16);
  line.append("GET ").append(shown).append(" failed: ").append(reason);
  Log::error("Web", line);
}

}  // namespace

struct CurlWebClient::Impl {
  CURLM* multi = nullptr;
  bool globalReady = false;
  std::vector<std::unique_ptr<Transfer>> transfers;
  // Set up and waiting for a free place among the kMaxInFlight, oldest first.
  std::deque<std::unique_ptr<Transfer>> waiting;
  // Requests that failed before curl could take them; get() never finishes a request itself, so
  // these wait for the next poll() like every other result.
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebResult>> refused;

  void refuse(const std::shared_ptr<WebRequest>& request, std::string_view url,
              std::string reason) {
    logFailure(url, reason);
    refused.emplace_back(request, networkError(std::move(reason)));
  }

  bool configure(Transfer& t, const WebTimeouts& timeouts) {
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
      if (rc == CURLE_OK) rc = curl_easy_setopt(t.easy, option, value);
    };
    set(CURLOPT_URL, t.url.c_str());
    set(CURLOPT_ERRORBUFFER, t.errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    // Signals would be raised on the game thread; the threaded resolver bounds lookups instead.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocolsFor(t.url));
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, toMillis(timeouts.connectSeconds));
    set(CURLOPT_TIMEOUT_MS, toMillis(timeouts.totalSeconds));
    // Less than one byte a second for the whole stall time counts as a stall.
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, toWholeSeconds(timeouts.stallSeconds));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, "Brindlemoor");
    if (rc != CURLE_OK) {
      // A refused option is most likely one of the safety ones above: better no request than an
      // unrestricted one.
      std::snprintf(t.errorBuffer, sizeof t.errorBuffer, "could not set up the transfer: %s",
                    curl_easy_strerror(rc));
      return false;
    }
    return true;
  }

  void complete(CURL* easy, CURLcode code) {
    auto it = std::find_if(transfers.begin(), transfers.end(),
                           [easy](const auto& t) { return t->easy == easy; });
    if (it == transfers.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(*it);
    transfers.erase(it);

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    WebResult result;
    if (code == CURLE_OK) {
      result.status = status;
      result.isHttpError = status >= 400;
      result.text = std::move(transfer->body);
    } else {
      result = networkError(failureReason(code, *transfer), status);
      logFailure(transfer->url, result.error);
    }
    curl_multi_remove_handle(multi, easy);
    std::shared_ptr<WebRequest> request = std::move(transfer->request);
    transfer.reset();
    request->finish(std::move(result));
  }

  // Hands curl the transfer, or ends it as refused when curl will not take it.
  void start(std::unique_ptr<Transfer> transfer) {
    if (const CURLMcode mc = curl_multi_add_handle(multi, transfer->easy); mc != CURLM_OK) {
      refuse(transfer->request, transfer->url, curl_multi_strerror(mc));
      return;
    }
    transfers.push_back(std::move(transfer));
  }

  void startWaiting() {
    while (!waiting.empty() && transfers.size() < kMaxInFlight) {
      std::unique_ptr<Transfer> next = std::move(waiting.front());
      waiting.pop_front();
      start(std::move(next));
    }
  }

  // Ends every transfer in flight or waiting with the same network error (the multi handle
  // failed, or the client is going away).
  void abandonAll(const std::string& reason, bool log) {
    std::vector<std::unique_ptr<Transfer>> ending = std::move(transfers);
    transfers.clear();
    for (auto& t : waiting) ending.push_back(std::move(t));
    waiting.clear();
    for (auto& t : ending) {
      if (log) logFailure(t->url, reason);
      curl_multi_remove_handle(multi, t->easy);  // harmless for one that never started
      std::shared_ptr<WebRequest> request = std::move(t->request);
      t.reset();
      request->finish(networkError(reason));
    }
  }
};

CurlWebClient::CurlWebClient(WebTimeouts timeouts)
    : timeouts_(timeouts), impl_(std::make_unique<Impl>()) {
  // Reference-counted inside curl, so several clients (tests) may each hold one.
  impl_->globalReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (impl_->globalReady) impl_->multi = curl_multi_init();
  if (impl_->multi == nullptr) Log::error("Web", "could not start curl; every request will fail");
}

CurlWebClient::~CurlWebClient() {
  if (impl_->multi != nullptr) {
    impl_->abandonAll("web client shut down", false);
    curl_multi_cleanup(impl_->multi);
  }
  for (auto& [request, result] : impl_->refused) request->finish(std::move(result));
  if (impl_->globalReady) curl_global_cleanup();
}

std::shared_ptr<WebRequest> CurlWebClient::get(std::string_view url) {
  auto request = std::make_shared<WebRequest>();
  if (impl_->multi == nullptr) {
    impl_->refuse(request, url, "curl is not available");
    return request;
  }
  // curl reads the address as a C string; an embedded NUL would silently shorten it.
  if (url.find('\0') != std::string_view::npos) {
    impl_->refuse(request, url, "address contains a NUL byte");
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->url.assign(url);
  transfer->request = request;
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr) {
    impl_->refuse(request, url, "could not create a transfer");
    return request;
  }
  if (!impl_->configure(*transfer, timeouts_)) {
    impl_->refuse(request, url, transfer->errorBuffer);
    return request;
  }
  if (impl_->transfers.size() < kMaxInFlight) {
    impl_->start(std::move(transfer));
  } else if (impl_->waiting.size() < kMaxWaiting) {
    impl_->waiting.push_back(std::move(transfer));
  } else {
    impl_->refuse(request, url, "too many requests waiting");
  }
  return request;
}

const char* CurlWebClient::RedirectProtocolsFor(std::string_view url) {
  constexpr std::string_view kHttps = "https://";
  const bool bHttps = url.size() >= kHttps.size() &&
                      std::equal(kHttps.begin(), kHttps.end(), url.begin(), [](char a, char b) {
                        return a == std::tolower(static_cast<unsigned char>(b));
                      });
  return bHttps ? "https" : "http,https";
}

std::string_view CurlWebClient::LoggedUrl(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

void CurlWebClient::poll() {
  if (!impl_->refused.empty()) {
    for (auto& [request, result] : impl_->refused) request->finish(std::move(result));
    impl_->refused.clear();
  }
  if (impl_->transfers.empty()) return;

  int running = 0;
  if (const CURLMcode mc = curl_multi_perform(impl_->multi, &running); mc != CURLM_OK) {
    impl_->abandonAll(curl_multi_strerror(mc), true);
    return;
  }
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // The message dies with the handle's removal; take what is needed first.
    CURL* easy = msg->easy_handle;
    const CURLcode code = msg->data.result;
    impl_->complete(easy, code);
  }
  impl_->startWaiting();
}

int CurlWebClient::inFlight() const {
  return static_cast<int>(impl_->transfers.size() + impl_->waiting.size() + impl_->refused.size());
}

}  // namespace engine
