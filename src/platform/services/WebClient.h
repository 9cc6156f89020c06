#pragma once
// WebClient: HTTP GET requests that never block a frame.
//
// `get()` starts a transfer and returns a request handle at once. The engine calls `poll()` once per
// frame; a routine waits for the handle with `co_await *request` (a request is a Waitable). When the
// request is done its result says whether the network failed (no connection, timeout, cut-off body)
// or the server answered with an HTTP error (status 400 or above), and carries the response text.
//
// Owned by the app; the game reaches it through `Services::web()`. Game thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Waitable.h"

namespace engine {

struct WebResult {
  bool isNetworkError = false;  // no answer: refused, timed out, stalled or cut off
  bool isHttpError = false;     // an answer with status >= 400
  long status = 0;              // HTTP status, 0 when there was no answer
  std::string text;             // the response body (empty on a network error)
  std::string error;            // a short reason for a network error
};

class WebRequest : public Waitable {
 public:
  bool isReady() const override { return done_; }
  bool isDone() const { return done_; }
  // Valid once isDone(); lives as long as the request handle.
  const WebResult& result() const { return result_; }

  void finish(WebResult result) {
    result_ = std::move(result);
    done_ = true;
  }

 private:
  bool done_ = false;
  WebResult result_;
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual std::shared_ptr<WebRequest> get(std::string_view url) = 0;
  // Advances every transfer in flight; finishes those that ended. Cheap when nothing is in flight.
  virtual void poll() = 0;
};

}  // namespace engine
