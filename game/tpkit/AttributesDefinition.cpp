/*
 * Registers the fields of the upgrade shop's weapon records with the engine's reflection under
 * their text names. The records nest: a definition holds its attributes and its levels, and each
 * level holds one list of attribute upgrades. A field added to a struct has to be added here too,
 * or reflection does not know it.
 */
#include "game/tpkit/AttributesDefinition.h"

namespace Korvane {

void UnitAttribute::Reflect(engine::RecordBuilder<UnitAttribute>& b) {
  using U = UnitAttribute;
  b.Field("AttributeName", &U::AttributeName)
      .Field("weaponUpgradesTypes", &U::weaponUpgradesTypes)
      .Field("MaxValue", &U::MaxValue)
      .Field("MinValue", &U::MinValue)
      .Field("CurrentValue", &U::CurrentValue);
}

void AttributeUpgrade::Reflect(engine::RecordBuilder<AttributeUpgrade>& b) {
  using A = AttributeUpgrade;
  b.Field("AttributeName", &A::AttributeName)
      .Field("UpgradeValue", &A::UpgradeValue)
      .Field("weaponUpgradesTypes", &A::weaponUpgradesTypes);
}

void AllAttributesCommonUpgrade::Reflect(engine::RecordBuilder<AllAttributesCommonUpgrade>& b) {
  using L = AllAttributesCommonUpgrade;
  // &L::AttributeUpgrade names the vector member, not the struct of the same name.
  b.Field("AttributeUpgrade", &L::AttributeUpgrade).Field("price", &L::price).Field("UpgradeAcquired", &L::UpgradeAcquired);
}

void AttributesDefinition::Reflect(engine::RecordBuilder<AttributesDefinition>& b) {
  using D = AttributesDefinition;
  b.Field("WeaponName", &D::WeaponName)
      .Field("WeaponMesh", &D::WeaponMesh)
      .Field("WeaponMeshScale", &D::WeaponMeshScale)
      .Field("AllAttributes", &D::AllAttributes)
      .Field("AttributeUpgrades", &D::AttributeUpgrades);
}

}  // namespace Korvane
