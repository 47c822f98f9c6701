#pragma once
#include <memory>
#include <string>

#include "engine/runtime/RuntimeSystem.h"
#include "engine/runtime/SystemOrder.h"

namespace engine {
class AsyncOperation;
}

namespace app {

// The level of an --env run, loaded through the loading screen as the menu loads it. A load that
// fails ends the run with its error (the runner exits 1); a level that sends the game to another
// scene as it starts (a level number past the last) is named in the log. With a reload count
// (--reload-loop N) the level is loaded N times, going back to the main menu through the loading
// screen between loads, and the run ends once the last one has run a while.
class LevelLoads : public engine::RuntimeSystem {
 public:
  // Frames each loaded level runs before the way back to the menu, and the menu before the next load.
  static constexpr int kLevelFrames = 30;
  static constexpr int kMenuFrames = 5;

  struct Plan {
    int environment = 0;
    int level = 0;
    int reloads = 0;         // 0: one load and no loop
    bool logEchoed = false;  // log lines reach standard error already
  };
  // Sets the menu's choice and starts the first load; false (with error()) when it cannot start.
  bool Start(const Plan& plan);
  void OnEndOfFrame() override;

  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  int levelsLoaded() const { return loaded_; }

 private:
  enum class Phase { LoadingLevel, InLevel, LoadingMenu, InMenu, Finished };
  void LoadLevel();
  void Fail(const std::string& error);
  void Reloaded();

  Plan plan_;
  std::string scene_;
  std::shared_ptr<engine::AsyncOperation> op_;
  Phase phase_ = Phase::Finished;
  int framesInPhase_ = 0;
  int loaded_ = 0;
  bool failed_ = false;
  std::string error_;
};

}  // namespace app

template <>
struct engine::SystemPlace<app::LevelLoads> {
  static constexpr SystemOrder value = SystemOrder::Automation;
};
