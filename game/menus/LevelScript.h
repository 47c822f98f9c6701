#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"
#include "game/core/CustomEvents.h"

class GameController_Script;

// Fires the level-start events and plays the level's cutscenes (children of CutScenesParent) in order.
class LevelScript : public engine::Behaviour {
  ENGINE_COMPONENT(LevelScript, engine::Behaviour)

 public:
  engine::Ref<GameController_Script> GCS;
  engine::Ref<engine::Transform> CutScenesParent;
  int currentCutScene = 0;
  CustomEvents OnLevelStartEvents;
  CustomEvents CutSceneEndEvents;

  void Awake() override;
  void PlayCutScene();
  // Called by a cutscene as it finishes.
  void CutSceneEnd();
};
