#pragma once
#include "engine/object/Behaviour.h"

namespace Korvane {

// A breakable crate or barrel. For now only the damage a hit deals; breaking apart, drops and the
// fade come with the props work.
class DestructibleProps : public engine::Behaviour {
  ENGINE_COMPONENT(DestructibleProps, engine::Behaviour)

 public:
  int Health = 100;

  void OnDamage(int amount);
};

}  // namespace Korvane
