#pragma once
#include "engine/math/Vector3.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// How the camera falls when the player dies, and whether the weapon in hand drops.
struct DeathKorvane {
  engine::Vector3 cameraPositionOffset;
  engine::Vector3 cameraRotationOffset{0.0f, 0.0f, 30.0f};  // Euler degrees
  float deathDuration = 2.0f;
  bool dismemberWeapon = false;
  float WeaponDismembermentForce = 5.0f;
  bool insideDeathRoutine = false;  // while the death camera runs

  static void Reflect(engine::RecordBuilder<DeathKorvane>& b);
};

}  // namespace Korvane
