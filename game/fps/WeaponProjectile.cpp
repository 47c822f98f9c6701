/*
 * Carries a pooled bullet from launch to its return to the pool. Initialize arms it and schedules
 * a timed return, FixedUpdate pushes it, and the first valid contact resolves the hit through the
 * firearm and sends it back. Since the same object flies many times, each launch gets a number
 * that tells a current timer from one left by an earlier flight.
 */
#include "game/fps/WeaponProjectile.h"

#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ProjectilesPooler.h"
#include "game/fps/WeaponShooter.h"

ENGINE_REGISTER_NS(Korvane, WeaponProjectile) {
  using P = Korvane::WeaponProjectile;
  t.Field("forceAmt", &P::forceAmt)
      .Field("bulletHitProperties", &P::bulletHitProperties)
      .Field("_rBody", &P::_rBody)
      .Field("_col", &P::_col)
      .Field("_shooterWeapon", &P::_shooterWeapon)
      .Field("weaponCam", &P::weaponCam)
      .Field("muzzleFlashLoc", &P::muzzleFlashLoc)
      .Method("ReturnToPool", &P::ReturnToPool);
}

namespace Korvane {

void WeaponProjectile::Awake() {
  if (!_rBody) _rBody = GetComponent<engine::Rigidbody>();
  if (!_col) _col = GetComponent<engine::Collider>();
}

// Runs on every launch, not once per object: it undoes the kinematic state that ReturnToPool
// leaves, without which FixedUpdate would not push the bullet.
void WeaponProjectile::Initialize(float force, const BulletHits& hits, WeaponShooter* shooter) {
  forceAmt = force;
  bulletHitProperties = hits;
  _shooterWeapon = shooter;
  if (_rBody) _rBody->isKinematic = false;
  if (_col) _col->isTrigger = true;
  if (shooter) {
    weaponCam = shooter->weaponCam;
    muzzleFlashLoc = shooter->muzzleProperties.muzzleFlashLocation;
  }
  ++flight_;
  inFlight_ = true;
  pendingReturns_.push_back(flight_);
  Invoke(&WeaponProjectile::LifeTimeOver, kLifeSeconds);
}

void WeaponProjectile::FixedUpdate() {
  if (!_rBody || _rBody->isKinematic || !muzzleFlashLoc) return;
  // The direction is read from the muzzle on each step, so the push turns with the weapon during
  // the flight.
  _rBody->AddForce(muzzleFlashLoc->forward() * forceAmt);
}

void WeaponProjectile::OnTriggerEnter(engine::Collider* other) {
  // A bullet already returned ignores late contacts, so one flight resolves at most one hit.
  if (!inFlight_ || !other) return;
  KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
  if (other->CompareTag("Player") || (player && other->gameObject() == player->gameObject())) return;

  if (muzzleFlashLoc && _shooterWeapon) {
    const engine::Vector3 from = muzzleFlashLoc->position();
    const engine::Vector3 to = transform()->position() - from;
    // The first thing on the line from the muzzle that is not this bullet itself, on the layers
    // the weapon's shots hit (as a ray shot's: not the zombies' sensor spheres or noise triggers).
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(from, to, 1000.0f, _shooterWeapon->shooterProperties.hitMask)) {
      if (hit.collider == _col.Get()) continue;
      _shooterWeapon->OnHit(hit);
      break;
    }
  }
  ReturnToPool();
}

void WeaponProjectile::ReturnToPool() {
  // Cleared first, so that a contact or timer arriving after this point finds no flight to end.
  inFlight_ = false;
  transform()->SetLocalRotation(engine::Quaternion::identity());
  transform()->SetLocalPosition(engine::Vector3::zero());
  if (_rBody) {
    _rBody->SetVelocity(engine::Vector3::zero());
    _rBody->SetAngularVelocity(engine::Vector3::zero());
    _rBody->isKinematic = true;
  }
  if (ProjectilesPooler::Instance) {
    ProjectilesPooler::Instance->AddBackToQueue(gameObject(), "Bullet");
  } else {
    gameObject()->SetActive(false);
  }
}

// The delay is the same for each launch, so timers run out in launch order and the front number
// belongs to this call. Say flight 1 starts at 0 s and hits at 1 s, and flight 2 starts at 2 s:
// the call at 5 s pops 1, which is not the current 2, and does nothing; the call at 7 s pops 2 and
// returns the bullet if it still flies.
void WeaponProjectile::LifeTimeOver() {
  if (pendingReturns_.empty()) return;
  const int flight = pendingReturns_.front();
  pendingReturns_.pop_front();
  if (flight == flight_ && inFlight_) ReturnToPool();
}

}  // namespace Korvane
