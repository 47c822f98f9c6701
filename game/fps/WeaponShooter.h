#pragma once
#include <string>

#include "engine/object/Behaviour.h"

namespace Korvane {

// Firearm of the player. Minimal for now: the level controller only sets whether it is owned;
// shooting, ammunition and hit resolution come with the weapons work.
class WeaponShooter : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponShooter, engine::Behaviour)

 public:
  std::string WeaponName;
  bool isAvailable = true;
};

}  // namespace Korvane
