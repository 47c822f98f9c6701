#pragma once
#include "engine/object/Behaviour.h"

// Sits below a level at the height of its own object: a player who gets out of the level and
// falls past it dies the normal death, however the way out was found.
class KillPlane : public engine::Behaviour {
  ENGINE_COMPONENT(KillPlane, engine::Behaviour)

 public:
  void Update() override;
};
