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
  // Called by a cutscene as it finishes: the next one plays while one is left, and the end of
  // the sequence is reported once, however many more ends arrive.
  void CutSceneEnd();
  // Moves the level's player to `t`; for designers' event lists.
  void SetPlayerPosition(engine::Transform* t);

 private:
  void EndSequence();
  bool sequenceEnded_ = false;
};
