#pragma once
#include <deque>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/fps/BulletHits.h"

namespace Korvane {

class WeaponShooter;

// A pooled bullet of a projectile firearm: pushed along the muzzle while it flies, resolves its
// hit through the firearm that launched it, and goes back to the pool on contact or after 5 s.
class WeaponProjectile : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponProjectile, engine::Behaviour)

 public:
  static constexpr float kLifeSeconds = 5.0f;

  float forceAmt = 0.0f;
  BulletHits bulletHitProperties;
  engine::Ref<engine::Rigidbody> _rBody;
  engine::Ref<engine::Collider> _col;
  engine::Ref<WeaponShooter> _shooterWeapon;
  engine::Ref<engine::Camera> weaponCam;
  engine::Ref<engine::Transform> muzzleFlashLoc;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void Initialize(float force, const BulletHits& hits, WeaponShooter* shooter);
  void ReturnToPool();

  bool inFlight() const { return inFlight_; }

 private:
  // The scheduled return of one flight; it acts only while that flight is still the current one.
  void LifeTimeOver();

  int flight_ = 0;
  bool inFlight_ = false;
  std::deque<int> pendingReturns_;  // flight numbers of the scheduled returns, oldest first
};

}  // namespace Korvane
