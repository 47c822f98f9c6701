#pragma once
#include <string>

#include "engine/object/Behaviour.h"

namespace Korvane {

// Melee weapon of the player. Minimal for now: only the owned flag the level controller sets.
class WeaponMelee : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponMelee, engine::Behaviour)

 public:
  std::string WeaponName;
  int Weapon_ID = 0;
  bool isAvailable = true;
};

}  // namespace Korvane
