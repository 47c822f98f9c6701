#pragma once
#include <curl/curl.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpSettings.h"
#include "engine/runtime/RuntimeSystem.h"

namespace engine {

// HTTP GETs for game code: started on the main thread, advanced without blocking by one libcurl
// multi handle polled at the frame's input step, finished into HttpRequest objects that routines
// await. Failures end the request with an error text and one warning line in the log.
class HttpClient : public RuntimeSystem {
 public:
  HttpClient();
  ~HttpClient() override;

  // The current runtime's client. Without a runtime, or off the main thread (the runtime's, see
  // MainThread), the request ends at once with an error and nothing of the runtime is touched.
  static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
  std::shared_ptr<HttpRequest> Send(const std::string& url, const HttpOptions& options = {});

  // For worker threads (SDK simulations): the same checks and limits, waiting for the answer.
  // Refused on the main thread, which must never block on the network.
  static HttpResponse GetBlocking(const std::string& url, const HttpOptions& options = {});

  static void SetSettings(const HttpSettings& settings);
  static HttpSettings Settings();

  void OnFrameInput() override { Poll(); }
  // Moves every transfer forward without waiting and finishes those that ended.
  void Poll();
  size_t activeRequests() const { return active_.size(); }

 private:
  struct Active {
    std::shared_ptr<HttpRequest> request;
    std::unique_ptr<CurlTransfer> transfer;
  };
  static std::shared_ptr<HttpRequest> Failed(const std::string& url, const std::string& error);
  void Finish(size_t index, HttpResponse response);

  CURLM* multi_ = nullptr;
  std::vector<Active> active_;
};

}  // namespace engine
