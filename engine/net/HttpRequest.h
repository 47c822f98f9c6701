#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"

namespace engine {

// Per-request limits; zero or negative fields take the client's settings.
struct HttpOptions {
  float connectTimeoutSeconds = 0.0f;
  float timeoutSeconds = 0.0f;  // the whole transfer
  size_t maxBodyBytes = 0;
  int maxRedirects = -1;
  // The server's public key must also match this (libcurl's form: "sha256//<base64>", several of
  // them joined by ';' of which any one may match, or the path of a PEM/DER public key file).
  // Checked on top of normal certificate verification.
  std::string pinnedPublicKey;
};

// What a finished GET produced. `error` is empty exactly when the server answered below 400
// and the body arrived whole.
struct HttpResponse {
  long status = 0;  // 0 when no HTTP answer arrived
  std::vector<uint8_t> body;
  std::string error;
};

// One GET in flight, polled by HttpClient on the main thread. Routines wait for it with
//   auto req = HttpClient::Get(url);
//   co_await req->Wait();
//   if (req->ok()) Use(req->text()); else Log::Error("... " + req->error());
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool isDone() const { return done_.load(); }
  bool ok() const { return isDone() && response_.error.empty(); }
  long responseCode() const { return response_.status; }
  const std::vector<uint8_t>& bytes() const { return response_.body; }
  std::string text() const { return std::string(response_.body.begin(), response_.body.end()); }
  const std::string& error() const { return response_.error; }
  // Progress for a waiting screen: bytes so far, and their share of the declared length (0 until
  // the length is known; 1 once done).
  size_t downloadedBytes() const { return downloaded_.load(); }
  float downloadProgress() const;

  // An awaitable for routines; it keeps the request alive while waiting.
  WaitUntil Wait();
  // Stops the transfer; the request ends at once with the error "aborted".
  void Abort();

  // Called by the client as bytes arrive (total < 0: length not declared) and when the transfer
  // ends (later calls are ignored).
  void SetProgress(size_t received, int64_t total);
  void Complete(HttpResponse response);

 private:
  std::string url_;
  std::atomic<bool> done_{false};
  std::atomic<size_t> downloaded_{0};
  std::atomic<int64_t> total_{-1};
  HttpResponse response_;
};

}  // namespace engine
