#pragma once
#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"

namespace Brannoc {

// The kit's game state: turns pause, resume, replay, home and player-death requests of the hub
// into its game-level events. Running -> paused -> running; running or paused -> finished; replay
// and home reload a scene from any state, and the next scene's manager starts afresh.
class GameManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameManager, engine::Behaviour)

 public:
  static bool IsGamePaused() { return isGamePaused_; }
  static bool IsGameFinished() { return isGameFinished_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGamePauseRequested();
  void OnGameResumeRequested();
  void OnGameReplayRequested();
  void OnGameLoadHomeSceneRequested();
  void OnPlayerDied();
  // Tells the hub the scene goes, then loads in the background and lets it in once ready.
  engine::Routine LoadScene(int buildIndex);

  static inline bool isGamePaused_ = false;
  static inline bool isGameFinished_ = false;
};

}  // namespace Brannoc
