#pragma once
#include <string>

namespace engine {

// Process-level facts and requests game code asks of the platform.
class Application {
 public:
  // Asks the running runtime to stop after the current frame (the backend then quits).
  static void Quit();
  static bool isPlaying();
  // "headless" or "desktop"; set by the backend that runs the game.
  static const std::string& platform();
  static void SetPlatform(const std::string& name);
};

}  // namespace engine
