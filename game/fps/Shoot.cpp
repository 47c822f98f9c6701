/*
 * Registers the shooting record with reflection, the changing state such as currentAmmo and _timer
 * alongside the tuning values.
 */
#include "game/fps/Shoot.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {

void Shoot::Reflect(engine::RecordBuilder<Shoot>& b) {
  // The quoted names are separate from the members, so renaming a member leaves its registered
  // name unchanged until the string is edited too.
  b.Field("hitMask", &Shoot::hitMask)
      .Field("ShootRange", &Shoot::ShootRange)
      .Field("HearRange", &Shoot::HearRange)
      .Field("fireRate", &Shoot::fireRate)
      .Field("shakeCamera", &Shoot::shakeCamera)
      .Field("shakeAmount", &Shoot::shakeAmount)
      .Field("currentAmmo", &Shoot::currentAmmo)
      .Field("ammoCapacity", &Shoot::ammoCapacity)
      .Field("totalAmmo", &Shoot::totalAmmo)
      .Field("canShoot", &Shoot::canShoot)
      .Field("_timer", &Shoot::_timer)
      .Field("ProjectileName", &Shoot::ProjectileName)
      .Field("ProjectileForce", &Shoot::ProjectileForce)
      .Field("Spread", &Shoot::Spread);
}

}  // namespace Korvane
