/*
 * Registers the death camera and weapon drop settings, with the insideDeathRoutine flag, under
 * their field names for reflection; the struct is plain data and runs no death sequence itself.
 */
#include "game/fps/DeathKorvane.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {

void DeathKorvane::Reflect(engine::RecordBuilder<DeathKorvane>& b) {
  using D = DeathKorvane;
  b.Field("cameraPositionOffset", &D::cameraPositionOffset)
      .Field("cameraRotationOffset", &D::cameraRotationOffset)
      .Field("deathDuration", &D::deathDuration)
      .Field("dismemberWeapon", &D::dismemberWeapon)
      .Field("WeaponDismembermentForce", &D::WeaponDismembermentForce)
      .Field("insideDeathRoutine", &D::insideDeathRoutine);
}

}  // namespace Korvane
