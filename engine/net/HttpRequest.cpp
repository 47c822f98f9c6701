/*
 * Holds the state of one GET, shared between the client that fills it and the routines that await
 * it.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>

namespace engine {

WaitUntil HttpRequest::Wait() {
  std::shared_ptr<HttpRequest> self = shared_from_this();
  return WaitUntil([self] { return self->isDone(); });
}

void HttpRequest::Abort() {
  HttpResponse r;
  r.error = "aborted";
  Complete(std::move(r));
}

float HttpRequest::downloadProgress() const {
  if (isDone()) return 1.0f;
  const int64_t total = total_.load();
  if (total <= 0) return 0.0f;
  // 512 of 2048 bytes gives 0.25; the cap covers bodies longer than declared.
  return std::min(1.0f, static_cast<float>(downloaded_.load()) / static_cast<float>(total));
}

void HttpRequest::SetProgress(size_t received, int64_t total) {
  downloaded_ = received;
  total_ = total;
}

void HttpRequest::Complete(HttpResponse response) {
  if (done_.load()) return;
  downloaded_ = response.body.size();
  // Stored before done_ is set, so whoever sees isDone() can read the whole response.
  response_ = std::move(response);
  done_ = true;
}

}  // namespace engine
