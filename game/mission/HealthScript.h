#pragma once
#include "engine/object/Behaviour.h"
#include "game/core/CustomEvents.h"

// A plain hit counter: hits fire OnGetHitEvents while alive and OnDeathEvents once at or below 0,
// and again on every later hit (health only falls).
class HealthScript : public engine::Behaviour {
  ENGINE_COMPONENT(HealthScript, engine::Behaviour)

 public:
  CustomEvents OnGetHitEvents;
  CustomEvents OnDeathEvents;
  bool isMainPlayer = false;
  int Health = 100;

  void DecreaseHealth(int x);
};
