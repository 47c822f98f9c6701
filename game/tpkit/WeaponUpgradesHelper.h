#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"
#include "game/tpkit/WeaponUpgradesTypes.h"

namespace Korvane {

class WeaponHandler;

// The range a stored upgrade value must lie in for one weapon's attribute: the same MinValue and
// MaxValue as the attribute's definition in the upgrade shop.
struct WeaponUpgradeBounds {
  std::string WeaponName;
  WeaponUpgradesTypes weaponUpgradesTypes = WeaponUpgradesTypes::ShootRange;
  float MinValue = 0.0f;
  float MaxValue = 0.0f;
  static void Reflect(engine::RecordBuilder<WeaponUpgradeBounds>& b);
};

// On the first-person player beside the weapon handler, which calls UpgradeWeaponHandler when
// it sets up its weapons: each weapon takes the values the upgrade shop stored for it. A weapon
// without stored values keeps its own; a stored value that is not a finite number within its
// bounds (without bounds: above 0 and at most 10^6) is not taken, with a log line.
class WeaponUpgradesHelper : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponUpgradesHelper, engine::Behaviour)

 public:
  static constexpr float kUnboundedMax = 1.0e6f;

  engine::Ref<WeaponHandler> _handler;
  std::vector<WeaponUpgradeBounds> Bounds;

  void UpgradeWeaponHandler();

  // The stored value of name + the type's suffix, or `current` when none is stored or the stored
  // one is refused.
  float StoredValue(const std::string& name, WeaponUpgradesTypes type, float current) const;
};

}  // namespace Korvane
