/*
 * Forwards game code's state queries and quit requests to the current Runtime, while the platform
 * name sits in a function-local static that works without one; Quit with no runtime does nothing.
 */
#include "engine/runtime/Application.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
std::string& PlatformName() {
  static std::string name = "headless";
  return name;
}
}  // namespace

void Application::Quit() {
  if (Runtime* rt = Runtime::Current()) {
    Log::Info("Application quit requested");
    rt->RequestQuit();
  }
}

bool Application::isPlaying() { return Runtime::Current() != nullptr; }
const std::string& Application::platform() { return PlatformName(); }
void Application::SetPlatform(const std::string& name) { PlatformName() = name; }

}  // namespace engine
