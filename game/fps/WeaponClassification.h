/*
 * Holds one weapon's settings and pose, and declares the calls that carry them to the weapon
 * object and the saved preferences.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Sprite.h"
#include "game/fps/WeaponType.h"

namespace Korvane {

// One weapon the player carries: owned flag, starting ammunition, icon and hold pose.
struct WeaponClassification {
  bool isAvailable = false;
  engine::Ref<engine::Transform> WeaponObject;
  Korvane::WeaponType WeaponType = Korvane::WeaponType::Shooter;
  int Ammo = 100;
  int Capacity = 15;
  int CurrentAmmo = 0;  // 0 means a full magazine
  // Also part of the preference keys, so a renamed weapon no longer finds its saved pose.
  std::string WeaponName;
  std::shared_ptr<engine::Sprite> UIIcon;
  int Weapon_ID = 0;
  // The pose in use: the saved one, or else the captured scene pose below.
  engine::Vector3 WeaponPosition, WeaponRotation, WeaponScale;
  engine::Vector3 originalWeaponPosition, originalWeaponRotation, originalWeaponScale;
  // Set once the scene pose is captured; blocks a second capture.
  bool hasSetPositions = false;

  void SetAmmo();
  void SetWeaponTransform();
  void InitializeOriginalValues();
  void SaveWeaponTransform();

  static void Reflect(engine::RecordBuilder<WeaponClassification>& b);
};

}  // namespace Korvane
