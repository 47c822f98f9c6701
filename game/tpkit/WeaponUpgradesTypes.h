#pragma once
#include <string>

#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// The weapon attributes the upgrade shop sells; each is stored under <WeaponName> + its suffix.
enum class WeaponUpgradesTypes {
  ShootRange = 0,
  FireRate = 1,
  HearRange = 2,
  Damage = 3,
  MeleeAttackDistance = 4,
  AmmoCapacity = 5,
};

// The key suffix of a type ("_ShootRange" ...); empty for a value outside the enumeration.
std::string UpgradeKeySuffix(WeaponUpgradesTypes type);

}  // namespace Korvane

ENGINE_ENUM_NAMES(Korvane::WeaponUpgradesTypes, {"ShootRange", 0}, {"FireRate", 1}, {"HearRange", 2}, {"Damage", 3},
                  {"MeleeAttackDistance", 4}, {"AmmoCapacity", 5})
