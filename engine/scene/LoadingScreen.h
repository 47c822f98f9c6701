#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "engine/runtime/RuntimeSystem.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The loading-screen scene loader: loads a scene in the background while a loading screen shows
// its progress. The desktop backend draws the screen from this state; headless runs log the
// progress in steps of a quarter.
class LoadingScreen : public RuntimeSystem {
 public:
  // Starts loading by build-list name or content path; a load already running is left to finish
  // and the new request waits behind it.
  static std::shared_ptr<AsyncOperation> Load(const std::string& sceneName);
  static bool IsShowing();
  static float Progress();  // 0..1
  static const std::string& SceneName();
  // What the screen names: the scene's title from the build list, else its name.
  static const std::string& Title();

  void OnEndOfFrame() override;

 private:
  std::shared_ptr<AsyncOperation> op_;
  std::string scene_;
  std::string title_;
  int reportedQuarter_ = -1;
};

}  // namespace engine
