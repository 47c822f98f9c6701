#include "engine/net/HttpRequest.h"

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

void HttpRequest::Complete(HttpResponse response) {
  if (done_.load()) return;
  response_ = std::move(response);
  done_ = true;
}

}  // namespace engine
