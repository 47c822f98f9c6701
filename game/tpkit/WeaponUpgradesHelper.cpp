/*
 * Applies stored shop upgrades to the weapons held by the handler on the same object.
 * UpgradeWeaponHandler walks the entries, picks the attributes that fit a gun or a melee weapon,
 * and passes each current value through StoredValue, which returns either the accepted stored
 * number or the current one. Stored numbers are absolute values and not increments, so applying
 * them again does not add up.
 */
#include "game/tpkit/WeaponUpgradesHelper.h"

#include <cmath>
#include <sstream>

#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"

ENGINE_REGISTER_NS(Korvane, WeaponUpgradesHelper) {
  using H = Korvane::WeaponUpgradesHelper;
  t.Field("_handler", &H::_handler).Field("Bounds", &H::Bounds).Method("UpgradeWeaponHandler", &H::UpgradeWeaponHandler);
}

namespace Korvane {

void WeaponUpgradeBounds::Reflect(engine::RecordBuilder<WeaponUpgradeBounds>& b) {
  using B = WeaponUpgradeBounds;
  b.Field("WeaponName", &B::WeaponName)
      .Field("weaponUpgradesTypes", &B::weaponUpgradesTypes)
      .Field("MinValue", &B::MinValue)
      .Field("MaxValue", &B::MaxValue);
}

namespace {
std::string UpgradeNumber(float v) {
  // Six significant digits at most, so the unbounded limit appears in the log as 1e+06.
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

float WeaponUpgradesHelper::StoredValue(const std::string& name, WeaponUpgradesTypes type, float current) const {
  // The weapon name and suffix are joined as they are: "Rifle" and Damage give "Rifle_Damage". The
  // name must match the one the value was stored under, letter for letter.
  const std::string key = name + UpgradeKeySuffix(type);
  if (!engine::PlayerPrefs::HasKey(key)) return current;
  const float v = engine::PlayerPrefs::GetFloat(key, current);
  const WeaponUpgradeBounds* bounds = nullptr;
  // The loop does not stop at a match, so with duplicate entries for one weapon and type the last
  // one decides.
  for (const WeaponUpgradeBounds& b : Bounds)
    if (b.WeaponName == name && b.weaponUpgradesTypes == type) bounds = &b;
  // Both ends of a bounds entry are allowed: with 10 .. 20, a stored 20 is taken and 20.5 is
  // refused. Without an entry 0 is refused, whereas an entry whose MinValue is 0 lets it through.
  const bool ok = std::isfinite(v) && (bounds ? v >= bounds->MinValue && v <= bounds->MaxValue
                                              : v > 0.0f && v <= kUnboundedMax);
  if (ok) return v;
  const std::string range = bounds ? UpgradeNumber(bounds->MinValue) + " .. " + UpgradeNumber(bounds->MaxValue)
                                   : "above 0 and at most " + UpgradeNumber(kUnboundedMax);
  engine::Log::Warning("WeaponUpgradesHelper: stored " + key + " = " + UpgradeNumber(v) + " is not within " + range +
                       "; " + name + " keeps " + UpgradeNumber(current));
  return current;
}

void WeaponUpgradesHelper::UpgradeWeaponHandler() {
  _handler = GetComponent<WeaponHandler>();
  if (!_handler) return;
  for (WeaponClassification& entry : _handler->Weapons) {
    if (!entry.WeaponObject) continue;
    const std::string& name = entry.WeaponName;
    // The gun is tested first, so an object carrying both components is upgraded as a gun only.
    if (WeaponShooter* gun = entry.WeaponObject->GetComponent<WeaponShooter>()) {
      engine::Log::Info("UpgradeShooterWeapon");
      Shoot& shot = gun->shooterProperties;
      shot.ShootRange = StoredValue(name, WeaponUpgradesTypes::ShootRange, shot.ShootRange);
      // The firearm counts its rate in shots per second, and so does the shop.
      shot.fireRate = StoredValue(name, WeaponUpgradesTypes::FireRate, shot.fireRate);
      shot.HearRange = StoredValue(name, WeaponUpgradesTypes::HearRange, shot.HearRange);
      BulletHits& hits = gun->bulletHitProperties;
      // Both ends of the damage span read the same key: 10 to 20 with 15 stored becomes 15 to 15,
      // while a missing or refused value leaves each end as it was. The cast drops the fraction,
      // so 12.7 gives 12.
      hits.minDamage = static_cast<int>(StoredValue(name, WeaponUpgradesTypes::Damage, static_cast<float>(hits.minDamage)));
      hits.maxDamage = static_cast<int>(StoredValue(name, WeaponUpgradesTypes::Damage, static_cast<float>(hits.maxDamage)));
      // Capacity sits on the handler's entry and not on the gun component, so it is written there.
      entry.Capacity =
          static_cast<int>(StoredValue(name, WeaponUpgradesTypes::AmmoCapacity, static_cast<float>(entry.Capacity)));
    } else if (WeaponMelee* melee = entry.WeaponObject->GetComponent<WeaponMelee>()) {
      melee->_MeleeAttackRange.AttackDistance =
          StoredValue(name, WeaponUpgradesTypes::MeleeAttackDistance, melee->_MeleeAttackRange.AttackDistance);
      MeleeAttackProperties& attack = melee->_MeleeAttack;
      attack.maxDamage = static_cast<int>(StoredValue(name, WeaponUpgradesTypes::Damage, static_cast<float>(attack.maxDamage)));
      attack.minDamage = static_cast<int>(StoredValue(name, WeaponUpgradesTypes::Damage, static_cast<float>(attack.minDamage)));
    }
  }
}

}  // namespace Korvane
