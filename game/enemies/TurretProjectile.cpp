/*
 * Flies a reusable homing rocket that explodes on contact, on request or when its timer ends.
 * InitializeProjectile loads the settings for one flight and starts the timer, Update steers and
 * pushes, and the paths to an end all meet in Explode. The exploded_ flag lets one explosion
 * through per flight, and OnEnable clears it when the rocket is switched on again.
 */
#include "game/enemies/TurretProjectile.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ProjectilesPooler.h"

ENGINE_REGISTER_NS(Korvane, TurretProjectile) {
  using P = Korvane::TurretProjectile;
  t.Field("explodefx", &P::explodefx)
      .Field("explosionSFX", &P::explosionSFX)
      .Field("Target", &P::Target)
      .Field("force", &P::force)
      .Field("rotateAmount", &P::rotateAmount)
      .Field("Damage", &P::Damage)
      .Method("Explode", &P::Explode);
}

namespace Korvane {

namespace {
constexpr float kSelfDestructSeconds = 10.0f;  // a rocket that hit nothing
constexpr float kExplosionFxSeconds = 3.0f;
}  // namespace

void TurretProjectile::InitializeProjectile(float forwardForce, float rotate, const engine::GameObject* explosionEffect,
                                            const std::shared_ptr<engine::AudioClip>& explosionSound, int damage,
                                            engine::Transform* target) {
  StopAllCoroutines();  // a stale timer of an earlier flight must not end this one
  StartCoroutine(Arm());
  force = forwardForce;
  rotateAmount = rotate;
  if (explosionEffect) {
    // Parented to the rocket so it travels along; Explode detaches it.
    engine::GameObject* copy = engine::Instantiate(explosionEffect, transform());
    copy->transform()->SetLocalPosition(engine::Vector3::zero());
    copy->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (auto* effect = copy->GetComponent<engine::ParticleSystem>()) {
      effect->Stop();
      explodefx = effect;
    }
  }
  // Null leaves the sound already held, and a null target below does the same.
  if (explosionSound) explosionSFX = explosionSound;
  Damage = damage;
  if (target) Target = target;
}

engine::Routine TurretProjectile::Arm() {
  _col = GetComponent<engine::Collider>();
  _rbody = GetComponent<engine::Rigidbody>();
  if (engine::Collider* c = _col.Get()) c->isTrigger = true;
  co_await engine::WaitForSeconds(kSelfDestructSeconds);
  Explode();
}

// Without this a rocket back from the pool would neither steer nor explode.
void TurretProjectile::OnEnable() { exploded_ = false; }

void TurretProjectile::Update() {
  if (exploded_) return;
  if (engine::Transform* target = Target.Get()) {
    const engine::Vector3 to = target->position() - transform()->position();
    // Skips steering when the rocket sits on its target, where no direction exists.
    if (to.sqrMagnitude() > 1e-8f)
      transform()->SetRotation(engine::Quaternion::RotateTowards(
          transform()->rotation(), engine::Quaternion::LookRotation(to, engine::Vector3::up()), rotateAmount));
  }
  // Thrust follows the nose, so turning is what bends the path. At a rotateAmount of 3, a quarter
  // turn takes 30 frames.
  if (engine::Rigidbody* body = _rbody.Get()) body->AddForce(transform()->forward() * force);
}

void TurretProjectile::Explode() {
  // Contact, a player's shot and the timer may all ask in one flight: the first one counts.
  if (exploded_) return;
  // Set before the effects and the pool, so a call that comes back here during them does nothing.
  exploded_ = true;
  ++explosions;
  if (engine::ParticleSystem* fx = explodefx.Get()) {
    // Has to leave the rocket before the rocket is pooled or switched off, or it would vanish with
    // it.
    fx->transform()->SetParent(nullptr, true);
    fx->Play();
    engine::Destroy(fx->gameObject(), kExplosionFxSeconds);
    // Dropped so that the next flight cannot replay an effect already due for destruction.
    explodefx = nullptr;
  }
  if (explosionSFX) engine::AudioSource::PlayClipAtPoint(explosionSFX, transform()->position());
  if (ProjectilesPooler* pool = ProjectilesPooler::Instance.Get())
    pool->AddBackToQueue(gameObject(), "Rocket");
  else
    gameObject()->SetActive(false);
}

void TurretProjectile::OnTriggerEnter(engine::Collider* other) {
  if (exploded_ || !other) return;
  // Kept by ref: the explosion switches this rocket off, and damage may end what it touched.
  engine::Ref<engine::GameObject> touched = other->gameObject();
  // Copied first, because Explode hands the rocket back to the pool, where its fields may be set
  // for another flight.
  const int damage = Damage;
  Explode();
  if (!touched) return;
  // Any contact has already set off the rocket; only these three tags also take damage, and only
  // if the touched object itself holds the component.
  if (touched->CompareTag("Player")) {
    if (auto* player = touched->GetComponent<KorvaneFPSController>()) player->Health.OnDamage(damage);
  } else if (touched->CompareTag("DravikZombie")) {
    if (auto* zombie = touched->GetComponent<Dravik::DravikZombieStateManager>()) zombie->ZombieHealthStats.onDamage(damage);
  } else if (touched->CompareTag("ShooterAI")) {
    if (auto* shooter = touched->GetComponent<ShooterAIStateManager>()) shooter->Health.onDamage(damage);
  }
}

}  // namespace Korvane
