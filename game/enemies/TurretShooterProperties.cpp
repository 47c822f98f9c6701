// The turret's two ways of firing and the settings they share (records owned by Turret).
#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/enemies/Turret.h"
#include "game/enemies/TurretProjectile.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ProjectilesPooler.h"

namespace Korvane {

namespace {
constexpr float kTurretImpactSeconds = 1.0f;  // an impact effect's life
}  // namespace

void TurretBulletHit::Reflect(engine::RecordBuilder<TurretBulletHit>& b) {
  b.Field("Tag", &TurretBulletHit::Tag).Field("hitFX", &TurretBulletHit::hitFX).Field("hitSFX", &TurretBulletHit::hitSFX);
}

void TurretShooterProperties::Reflect(engine::RecordBuilder<TurretShooterProperties>& b) {
  using P = TurretShooterProperties;
  b.Field("hitMask", &P::hitMask)
      .Field("Range", &P::Range)
      .Field("MuzzleFlashLocation", &P::MuzzleFlashLocation)
      .Field("maxDamage", &P::maxDamage)
      .Field("minDamage", &P::minDamage)
      .Field("ProjectileName", &P::ProjectileName)
      .Field("ForwardForce", &P::ForwardForce)
      .Field("RotateAmount", &P::RotateAmount)
      .Field("explodeFX", &P::explodeFX)
      .Field("explodeSFX", &P::explodeSFX)
      .Field("ProjectilePoint", &P::ProjectilePoint)
      .Field("projectileDamage", &P::projectileDamage)
      .Field("fireRate", &P::fireRate)
      .Field("_MuzzleFlash", &P::_MuzzleFlash)
      .Field("fireSound", &P::fireSound)
      .Field("maxPitch", &P::maxPitch)
      .Field("minPitch", &P::minPitch)
      .Field("bulletHit", &P::bulletHit)
      .Field("_fireRateTimer", &P::_fireRateTimer)
      .Field("raycastMuzzleToUse", &P::raycastMuzzleToUse)
      .Field("projectileMuzzleToUse", &P::projectileMuzzleToUse)
      .Field("source", &P::source);
}

// Adds this frame's time and answers whether a shot may leave now. A true answer also uses up the
// interval, so a caller has to ask once per attempt and fire on true. With fireRate 4, a timer of
// 0.25 gives exactly 1.0 and still waits, while 0.26 gives 1.04 and fires.
bool TurretShooterProperties::ShotDue(const std::string& owner) {
  _fireRateTimer += engine::Time::deltaTime();
  if (fireRate <= 0.0f) {
    // No interval to wait for; several physics steps of one frame still give one shot.
    if (!rateWarned_) {
      // rateWarned_ keeps this to one line per settings record instead of one every frame.
      engine::Log::Warning("Turret " + owner + ": fireRate " + std::to_string(fireRate) +
                           " is not above 0; it fires at most once a frame");
      rateWarned_ = true;
    }
    if (lastShotFrame_ == engine::Time::frameCount()) return false;
  } else if (_fireRateTimer * fireRate <= 1.0f) {  // the interval 1 / fireRate, without dividing
    return false;
  }
  // The overshoot is dropped, not carried over. With fireRate 10 and frames of 0.06 s, shots come
  // every 0.12 s, not every 0.1 s.
  _fireRateTimer = 0.0f;
  lastShotFrame_ = engine::Time::frameCount();
  return true;
}

// Picks a random clip and a random pitch for each shot. A missing source, an empty list or an
// empty slot in the list means silence.
void TurretShooterProperties::PlayFireSound() {
  engine::AudioSource* s = source.Get();
  if (!s || fireSound.empty()) return;
  // RangeInt leaves out its upper bound, so the size itself is never drawn as an index.
  const auto& clip = fireSound[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(fireSound.size())))];
  if (!clip) return;
  s->SetPitch(engine::Random::RangeFloat(minPitch, maxPitch));
  s->PlayOneShot(clip);
}

// Both ends can be rolled: 5 and 8 become RangeInt(5, 9), which gives 5 to 8. Sorting the bounds
// first lets them be entered in either order, and equal bounds give that one value.
int TurretShooterProperties::RollDamage() const {
  const int low = std::min(minDamage, maxDamage), high = std::max(minDamage, maxDamage);
  return engine::Random::RangeInt(low, high + 1);
}

void TurretRaycastShooting::Reflect(engine::RecordBuilder<TurretRaycastShooting>& b) {
  b.Field("TurretGun", &TurretRaycastShooting::TurretGun).Field("turret", &TurretRaycastShooting::turret);
}

void TurretRaycastShooting::Shoot(TurretShooterProperties& p) {
  engine::Transform* gun = TurretGun.Get();
  // The gun is tested first, so the shot timer stands still while there is none. ShotDue spends
  // the interval before the ray is cast, so a miss costs as much time as a hit.
  if (!gun || !p.ShotDue(turret ? turret->gameObject()->name : "")) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(gun->position(), gun->forward(), hit, p.Range, p.hitMask)) return;  // a miss is silent
  if (engine::ParticleSystem* flash = p.raycastMuzzleToUse.Get()) flash->Play();
  p.PlayFireSound();
  Impact(p, hit);
}

// Plays the effects for the struck object's tag, then deals damage according to the components it
// carries. Effects come first because they need the object's tag and transform, which damage may
// take away.
void TurretRaycastShooting::Impact(TurretShooterProperties& p, const engine::RaycastHit& hit) {
  engine::Transform* struck = hit.collider ? hit.collider->transform() : hit.transform;
  if (!struck) return;
  // Kept by ref: a damage call below may end what was hit.
  engine::Ref<engine::GameObject> object = struck->gameObject();
  for (const TurretBulletHit& row : p.bulletHit) {
    // There is no break after a match: rows that share a tag all play.
    if (!object || row.Tag != object->tag) continue;
    if (row.hitFX) {
      // Parented to the struck object, so the effect moves with it, and turned to face out along
      // the surface normal.
      engine::GameObject* fx =
          engine::Instantiate(row.hitFX.Get(), hit.point, engine::Quaternion::LookRotation(hit.normal), object->transform());
      if (auto* effect = fx->GetComponent<engine::ParticleSystem>()) effect->Play();
      engine::Destroy(fx, kTurretImpactSeconds);
    }
    if (row.hitSFX) engine::AudioSource::PlayClipAtPoint(row.hitSFX, object->transform()->position());
  }
  if (!object) return;
  // The three lookups are independent, each with its own damage roll. The ref is tested again
  // between them because it reads as null once the object is gone.
  if (auto* player = object->GetComponent<KorvaneFPSController>()) player->Health.OnDamage(p.RollDamage());
  if (!object) return;
  if (auto* zombie = object->GetComponent<Dravik::DravikZombieStateManager>()) zombie->ZombieHealthStats.onDamage(p.RollDamage());
  if (!object) return;
  if (auto* shooter = object->GetComponent<ShooterAIStateManager>()) shooter->Health.onDamage(p.RollDamage());
}

void TurretProjectileShooting::Reflect(engine::RecordBuilder<TurretProjectileShooting>& b) {
  b.Field("TurretGun", &TurretProjectileShooting::TurretGun).Field("turret", &TurretProjectileShooting::turret);
}

// Fires one rocket from every usable point as a single salvo: one interval and one sound, however
// many points there are.
void TurretProjectileShooting::Shoot(TurretShooterProperties& p, engine::Transform* target) {
  if (!p.ShotDue(turret ? turret->gameObject()->name : "")) return;
  p.PlayFireSound();
  ProjectilesPooler* pool = ProjectilesPooler::Instance.Get();
  for (size_t i = 0; i < p.ProjectilePoint.size(); ++i) {
    engine::Transform* point = p.ProjectilePoint[i].Get();
    // A skipped point still uses up its index, which keeps the later points paired with their own
    // muzzle flashes.
    if (!point || !pool) continue;
    engine::GameObject* rocket = pool->SpawnFromPool(p.ProjectileName, point->position(), point->rotation());
    if (!rocket) continue;
    // Rockets come from a pool and are used again, so the flight settings are handed over at every
    // spawn.
    if (auto* projectile = rocket->GetComponent<TurretProjectile>())
      projectile->InitializeProjectile(p.ForwardForce, p.RotateAmount, p.explodeFX.Get(), p.explodeSFX,
                                       p.projectileDamage, target);
    // The flash list may be shorter than the point list: with four points and two flashes, the
    // last two rockets leave without one.
    if (i < p.projectileMuzzleToUse.size())
      if (engine::ParticleSystem* flash = p.projectileMuzzleToUse[i].Get()) flash->Play();
  }
}

}  // namespace Korvane
