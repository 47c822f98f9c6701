#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

namespace Korvane {

class WeaponShooter;
class WeaponMelee;
class WeaponThrowable;

// The level's weapons by name, for a save slot's restore: a slot names its weapons, and the
// weapon objects of this scene are found again here.
class SaveComponentsHelper : public engine::Behaviour {
  ENGINE_COMPONENT(SaveComponentsHelper, engine::Behaviour)

 public:
  std::vector<engine::Ref<WeaponShooter>> ShooterWeapons;
  std::vector<engine::Ref<WeaponMelee>> MeleeWeapons;
  std::vector<engine::Ref<WeaponThrowable>> ThrowableItems;

  // The first entry whose name matches, or null.
  engine::Transform* ReturnShooterWeapon(const std::string& name) const;
  engine::Transform* ReturnMeleeWeapon(const std::string& name) const;
  WeaponThrowable* ReturnThrowableWeapon(const std::string& name) const;
};

}  // namespace Korvane
