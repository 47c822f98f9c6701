#pragma once
#include <optional>
#include <string>

#include "engine/net/HttpRequest.h"

// The certificate check of one descriptor request of the tile pages (the handlers name it
// ForceAcceptAll). It fails closed: libcurl keeps its normal chain and host-name verification and
// must also find the server's public key among the settings' pins (current and next). A new one
// is made for each request and disposed when that request ends; a disposed one, or one made
// without pins, gives no request options at all, so nothing can be sent with it.
class PromoPinValidator {
 public:
  PromoPinValidator();
  std::optional<engine::HttpOptions> Options() const;
  void Dispose() { disposed_ = true; }
  bool disposed() const { return disposed_; }

 private:
  std::string pins_;
  bool disposed_ = false;
};
