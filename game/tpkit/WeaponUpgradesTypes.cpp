/*
 * Maps each weapon attribute to the tail of its preference key; respelling one, even the
 * lower-case f of "_fireRate", would cut weapons off from values already stored.
 */
#include "game/tpkit/WeaponUpgradesTypes.h"

namespace Korvane {

std::string UpgradeKeySuffix(WeaponUpgradesTypes type) {
  switch (type) {
    case WeaponUpgradesTypes::ShootRange: return "_ShootRange";
    case WeaponUpgradesTypes::FireRate: return "_fireRate";
    case WeaponUpgradesTypes::HearRange: return "_HearRange";
    case WeaponUpgradesTypes::Damage: return "_Damage";
    case WeaponUpgradesTypes::MeleeAttackDistance: return "_AttackDistance";
    case WeaponUpgradesTypes::AmmoCapacity: return "_AmmoCapacity";
  }
  return {};
}

}  // namespace Korvane
