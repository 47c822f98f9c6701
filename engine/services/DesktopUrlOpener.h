#pragma once
#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace engine {

// Hands allowed links to the desktop's opener program as one argument, with no shell in between.
// Headless (no display, or set so) it only logs the link.
class DesktopUrlOpener : public UrlOpener {
 public:
  DesktopUrlOpener();  // headless when neither DISPLAY nor WAYLAND_DISPLAY is set
  bool OpenURL(const std::string& url) override;

  void SetHeadless(bool headless) { headless_ = headless; }
  bool headless() const { return headless_; }
  // The program and its leading arguments; the link is appended as the last argument.
  void SetCommand(std::vector<std::string> command) { command_ = std::move(command); }

 private:
  bool headless_ = true;
  std::vector<std::string> command_ = {"xdg-open"};
};

}  // namespace engine
