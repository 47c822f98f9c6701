#include "app/LevelLoads.h"

#include <cstdio>

#include "app/RunStats.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/scene/SceneManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace app {

bool LevelLoads::Start(const Plan& plan) {
  plan_ = plan;
  scene_ = plan.environment == 1 ? "Hangar" : "Dockyard_sample";
  LoadLevel();
  return !failed_;
}

void LevelLoads::LoadLevel() {
  // As the menu does: the choice goes into its statics, the level scene through the loader. The
  // menu resets the level from the player's progress when it starts, so each load sets it again.
  MainMenuControllerSc::GameEnviroment = plan_.environment;
  MainMenuControllerSc::SelectedLevel = plan_.level;
  op_ = engine::LoadingScreen::Load(scene_);
  phase_ = Phase::LoadingLevel;
  framesInPhase_ = 0;
  if (op_->failed()) Fail(op_->error());
}

void LevelLoads::Fail(const std::string& error) {
  failed_ = true;
  error_ = error;
  phase_ = Phase::Finished;
  op_.reset();
  engine::Runtime::Get().RequestQuit();
}

void LevelLoads::Reloaded() {
  const std::string line = "reload " + std::to_string(loaded_) + "/" + std::to_string(plan_.reloads) + ": resident " +
                           std::to_string(RunStats::ResidentKb()) + " kB";
  engine::Log::Info("shooter: " + line);
  std::printf("%s\n", line.c_str());
}

void LevelLoads::OnEndOfFrame() {
  engine::Runtime& runtime = engine::Runtime::Get();
  ++framesInPhase_;
  switch (phase_) {
    case Phase::LoadingLevel:
      if (op_->failed()) return Fail(op_->error());
      if (!op_->isDone()) return;
      ++loaded_;
      phase_ = Phase::InLevel;
      framesInPhase_ = 0;
      // The level's controller sends the game to build index 0 as it starts when the level is
      // past the last; that load has just run.
      if (loaded_ == 1 && runtime.activeScene().name != scene_) {
        const std::string line = "shooter: --level " + std::to_string(plan_.level) + " is past the last level of " +
                                 scene_ + "; the game loaded " + runtime.activeScene().name + " instead";
        engine::Log::Warning(line);
        if (!plan_.logEchoed) std::fprintf(stderr, "%s\n", line.c_str());
        phase_ = Phase::Finished;
        if (plan_.reloads > 0) runtime.RequestQuit();  // nothing to reload
      }
      return;
    case Phase::InLevel:
      if (plan_.reloads <= 0 || framesInPhase_ < kLevelFrames) return;
      Reloaded();
      if (loaded_ >= plan_.reloads) {
        phase_ = Phase::Finished;
        runtime.RequestQuit();
        return;
      }
      op_ = engine::LoadingScreen::Load("MainMenu");  // the level's menu button
      phase_ = Phase::LoadingMenu;
      framesInPhase_ = 0;
      if (op_->failed()) Fail(op_->error());
      return;
    case Phase::LoadingMenu:
      if (op_->failed()) return Fail(op_->error());
      if (!op_->isDone()) return;
      phase_ = Phase::InMenu;
      framesInPhase_ = 0;
      return;
    case Phase::InMenu:
      if (framesInPhase_ >= kMenuFrames) LoadLevel();
      return;
    case Phase::Finished:
      return;
  }
}

}  // namespace app
