#pragma once
#include <curl/curl.h>

#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpSettings.h"

namespace engine {

// One libcurl easy handle set up the one safe way: http and https only (redirects too, and never
// from https down to http), peer and host verification always on, timeouts, a redirect limit and
// a body cap. Used by the main-thread client and by blocking fetches on worker threads.
class CurlTransfer {
 public:
  CurlTransfer();
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Checks the URL and sets every option; false (with `error`) when the request must not start.
  bool Prepare(const std::string& url, const HttpSettings& settings, const HttpOptions& options, std::string& error);
  CURL* handle() const { return easy_; }
  // Bytes received so far and the declared length (-1 when not declared).
  void Progress(size_t& received, int64_t& total) const;
  // The response once libcurl reports `code` for this transfer.
  HttpResponse Finish(CURLcode code);

  // The URL without user, password, query and fragment: what may go into a log line.
  static std::string Redacted(const std::string& url);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);

  CURL* easy_ = nullptr;
  std::vector<uint8_t> body_;
  size_t cap_ = 0;
  bool overCap_ = false;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
