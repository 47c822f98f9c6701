#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/reflect/FieldTraits.h"
#include "game/tpkit/WeaponUpgradesTypes.h"

namespace Korvane {

// One attribute bar of a weapon in the upgrade shop; CurrentValue is its base value.
struct UnitAttribute {
  std::string AttributeName;
  WeaponUpgradesTypes weaponUpgradesTypes = WeaponUpgradesTypes::ShootRange;
  float MaxValue = 0.0f;
  float MinValue = 0.0f;
  float CurrentValue = 0.0f;
  static void Reflect(engine::RecordBuilder<UnitAttribute>& b);
};

// The new absolute value one level gives one attribute.
struct AttributeUpgrade {
  std::string AttributeName;
  int UpgradeValue = 0;
  WeaponUpgradesTypes weaponUpgradesTypes = WeaponUpgradesTypes::ShootRange;
  static void Reflect(engine::RecordBuilder<AttributeUpgrade>& b);
};

// One level of a weapon: entry j belongs to attribute j of its definition.
struct AllAttributesCommonUpgrade {
  std::vector<Korvane::AttributeUpgrade> AttributeUpgrade;
  int price = 0;
  bool UpgradeAcquired = false;
  static void Reflect(engine::RecordBuilder<AllAttributesCommonUpgrade>& b);
};

// A weapon on sale in the upgrade shop: its attributes and its levels in buying order.
// WeaponName must equal the name the weapon handler knows the weapon by.
struct AttributesDefinition {
  std::string WeaponName;
  engine::Ref<engine::GameObject> WeaponMesh;  // the template, then the shop's own copy
  engine::Vector3 WeaponMeshScale{1.0f, 1.0f, 1.0f};
  std::vector<UnitAttribute> AllAttributes;
  std::vector<AllAttributesCommonUpgrade> AttributeUpgrades;
  static void Reflect(engine::RecordBuilder<AttributesDefinition>& b);
};

}  // namespace Korvane
