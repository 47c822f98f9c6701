#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

class GameController_Script;

// The soldier enemy. For now only what a player's hit reaches: health and the head-shot report;
// patrol, chase, bursts and death come with the soldier work.
class AISoldierScript : public engine::Behaviour {
  ENGINE_COMPONENT(AISoldierScript, engine::Behaviour)

 public:
  engine::Ref<GameController_Script> GCS;
  float health = 100.0f;

  // 10 for a body hit, 100 for a head hit; exactly 100 counts as a head shot.
  void OnGetHit(float val);
};
