#pragma once
#include <string>

#include "engine/physics/LayerMask.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// A firearm's shooting values and its own magazine and reserve.
struct Shoot {
  engine::LayerMask hitMask = engine::LayerMask(~(1 << 2));
  float ShootRange = 100.0f;
  float HearRange = 20.0f;
  float fireRate = 10.0f;  // shots per second
  bool shakeCamera = true;
  float shakeAmount = 0.75f;
  int currentAmmo = 0;
  int ammoCapacity = 0;
  int totalAmmo = 0;
  bool canShoot = false;
  float _timer = 0.0f;  // seconds since the last shot, summed per physics step
  std::string ProjectileName = "Bullet";
  float ProjectileForce = 100.0f;
  float Spread = 0.2f;

  static void Reflect(engine::RecordBuilder<Shoot>& b);
};

}  // namespace Korvane
