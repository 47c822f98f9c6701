#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

// The overlay opened by the player's death; after RestartTextDelay a key or tap reloads the level.
class GameOver : public engine::Behaviour {
  ENGINE_COMPONENT(GameOver, engine::Behaviour)

 public:
  static engine::Ref<GameOver> Instance;

  float RestartTextDelay = 4.0f;
  engine::Ref<engine::GameObject> GameOverUI;
  engine::Ref<engine::GameObject> RestartText;
  bool canRestart = false;
  bool isGameOver = false;

  void Awake() override;
  void Update() override;

  void EnableGameOver();
  void EnableRestartText();
  void RestartThisScene();

 private:
  engine::Routine FadeIn();
  engine::Routine RestartDelay();
};

}  // namespace Korvane
