#pragma once
#include "engine/object/Behaviour.h"

// A stand-in enemy for the level groups until the real enemies are built: it registers with the
// level controller when it starts and reports one kill when it dies, then switches itself off.
class LevelTarget : public engine::Behaviour {
  ENGINE_COMPONENT(LevelTarget, engine::Behaviour)

 public:
  bool isDead = false;

  void Start() override;
  void Die();
};
