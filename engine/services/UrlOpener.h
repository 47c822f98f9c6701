#pragma once
#include <string>

namespace engine {

// Opens a link outside the game (browser, app store). Only http(s) links with a host and store
// links of the form market://details?id=<package> are ever handed on.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the link was handed on (or, headless, logged instead).
  virtual bool OpenURL(const std::string& url) = 0;
  static bool IsAllowed(const std::string& url, std::string& why);
};

}  // namespace engine
