/*
 * Moves one weapon's ammunition and hold pose between its entry, its scene object and the player
 * preferences. InitializeOriginalValues has to run before SetWeaponTransform, which falls back on
 * the captured pose when there is no usable save. SetWeaponTransform fills the entry's fields and
 * leaves the scene object alone, so the caller applies them; SaveWeaponTransform goes the other
 * way and reads the object as it stands at that moment.
 */
#include "game/fps/WeaponClassification.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"

namespace Korvane {

namespace {

using engine::PlayerPrefs;

bool IsFinite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Keys are built from stem, axis and name, so the position of a weapon named Axe sits under
// PosX_Axe, PosY_Axe and PosZ_Axe. WriteVector must build the same keys, and two weapons with one
// name share a pose.
engine::Vector3 ReadVector(const std::string& stem, const std::string& name) {
  return {PlayerPrefs::GetFloat(stem + "X_" + name), PlayerPrefs::GetFloat(stem + "Y_" + name),
          PlayerPrefs::GetFloat(stem + "Z_" + name)};
}

void WriteVector(const std::string& stem, const std::string& name, const engine::Vector3& v) {
  PlayerPrefs::SetFloat(stem + "X_" + name, v.x);
  PlayerPrefs::SetFloat(stem + "Y_" + name, v.y);
  PlayerPrefs::SetFloat(stem + "Z_" + name, v.z);
}

}  // namespace

void WeaponClassification::Reflect(engine::RecordBuilder<WeaponClassification>& b) {
  using W = WeaponClassification;
  b.Field("isAvailable", &W::isAvailable)
      .Field("WeaponObject", &W::WeaponObject)
      .Field("WeaponType", &W::WeaponType)
      .Field("Ammo", &W::Ammo)
      .Field("Capacity", &W::Capacity)
      .Field("CurrentAmmo", &W::CurrentAmmo)
      .Field("WeaponName", &W::WeaponName)
      .Field("UIIcon", &W::UIIcon)
      .Field("Weapon_ID", &W::Weapon_ID)
      .Field("WeaponPosition", &W::WeaponPosition)
      .Field("WeaponRotation", &W::WeaponRotation)
      .Field("WeaponScale", &W::WeaponScale)
      .Field("originalWeaponPosition", &W::originalWeaponPosition)
      .Field("originalWeaponRotation", &W::originalWeaponRotation)
      .Field("originalWeaponScale", &W::originalWeaponScale)
      .Field("hasSetPositions", &W::hasSetPositions);
}

void WeaponClassification::SetAmmo() {
  if (!WeaponObject) return;
  const auto* motion = WeaponObject->GetComponent<WeaponProceduralKorvane>();
  // Melee weapons leave here before the shooter lookup; a weapon without a motion component still
  // goes on to it.
  if (motion && motion->weaponType == Korvane::WeaponType::Melee) return;
  auto* shooter = WeaponObject->GetComponent<WeaponShooter>();
  if (!shooter) return;
  Shoot& s = shooter->shooterProperties;
  s.totalAmmo = Ammo;
  s.ammoCapacity = Capacity;
  // With a capacity of 15, a CurrentAmmo of 0 loads 15 and a CurrentAmmo of 4 loads 4.
  s.currentAmmo = CurrentAmmo == 0 ? Capacity : CurrentAmmo;
}

void WeaponClassification::InitializeOriginalValues() {
  // The first capture stands: a later call could record a pose already moved by sway or by the
  // equip offsets.
  if (hasSetPositions || !WeaponObject) return;
  originalWeaponPosition = WeaponObject->localPosition();
  originalWeaponRotation = WeaponObject->localEulerAngles();
  originalWeaponScale = WeaponObject->localScale();
  hasSetPositions = true;
}

void WeaponClassification::SetWeaponTransform() {
  // One key stands for the whole pose, as SaveWeaponTransform writes all nine values together.
  if (PlayerPrefs::HasKey("PosX_" + WeaponName)) {
    const engine::Vector3 position = ReadVector("Pos", WeaponName);
    const engine::Vector3 rotation = ReadVector("Rot", WeaponName);
    const engine::Vector3 scale = ReadVector("Scale", WeaponName);
    // A damaged or half-written save would hide the weapon or fill its pose with NaN.
    if (IsFinite(position) && IsFinite(rotation) && IsFinite(scale) && scale.x != 0.0f && scale.y != 0.0f &&
        scale.z != 0.0f) {
      WeaponPosition = position;
      WeaponRotation = rotation;
      WeaponScale = scale;
      engine::Log::Info("WeaponRotation" + WeaponRotation.ToString());
      return;
    }
    engine::Log::Warning("Saved pose of weapon \"" + WeaponName + "\" is not usable (position " +
                         position.ToString() + ", rotation " + rotation.ToString() + ", scale " + scale.ToString() +
                         "); using its scene pose");
  }
  WeaponPosition = originalWeaponPosition;
  WeaponRotation = originalWeaponRotation;
  WeaponScale = originalWeaponScale;
}

void WeaponClassification::SaveWeaponTransform() {
  if (!WeaponObject) {
    engine::Log::Warning("Weapon \"" + WeaponName + "\" has no weapon object; its pose is not saved");
    return;
  }
  WriteVector("Pos", WeaponName, WeaponObject->localPosition());
  WriteVector("Rot", WeaponName, WeaponObject->localEulerAngles());
  WriteVector("Scale", WeaponName, WeaponObject->localScale());
  // Saved once, after all nine values are set.
  PlayerPrefs::Save();
}

}  // namespace Korvane
