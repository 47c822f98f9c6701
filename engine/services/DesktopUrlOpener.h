#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace engine {

// Hands allowed links to the desktop's opener program as one argument, with no shell in between.
// Headless it only logs the link: unless set otherwise, that is whenever the game does not run
// on the desktop backend or no display is there.
class DesktopUrlOpener : public UrlOpener {
 public:
  bool OpenURL(const std::string& url) override;

  void SetHeadless(bool headless) { headless_ = headless; }
  bool headless() const;
  // The program and its leading arguments; the link is appended as the last argument.
  void SetCommand(std::vector<std::string> command) { command_ = std::move(command); }

 private:
  std::optional<bool> headless_;
  std::vector<std::string> command_ = {"xdg-open"};
};

}  // namespace engine
