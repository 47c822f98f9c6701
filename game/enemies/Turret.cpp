/*
 * Runs a stationary gun: a coroutine searches at its own interval, while each physics step fires
 * and turns the barrel. The search writes Target and cachedTarget; FixedUpdate prefers Target,
 * falls back on cachedTarget until cooldownTimer runs out, and otherwise sweeps. Damage joins the
 * same path by storing the attacker in cachedTarget. Awake has to come first, since it gives the
 * parts their barrel and owner. When Health is used up, DestroyTurret plays the effects, reports
 * the kill and removes the component.
 */
#include "game/enemies/Turret.h"

#include "engine/math/Quaternion.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/fps/gc_PlayerDialoguesManager.h"
#include "game/items/Healthbar.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER_NS(Korvane, Turret) {
  using T = Korvane::Turret;
  t.Field("ShootingType", &T::ShootingType)
      .Field("TurretGun", &T::TurretGun)
      .Field("Target", &T::Target)
      .Field("cachedTarget", &T::cachedTarget)
      .Field("rotationSpeed", &T::rotationSpeed)
      .Field("followSpeed", &T::followSpeed)
      .Field("cooldownTimer", &T::cooldownTimer)
      .Field("_timer", &T::_timer)
      .Field("_turretAI", &T::_turretAI)
      .Field("_shooterProperties", &T::_shooterProperties)
      .Field("_turretHealth", &T::_turretHealth)
      .Field("_TurretRaycastShooting", &T::_TurretRaycastShooting)
      .Field("_TurretProjectileShooting", &T::_TurretProjectileShooting)
      .Field("OnTurretDestroy", &T::OnTurretDestroy);
}

namespace Korvane {

namespace {
constexpr int kKillsRemark = 1;  // gc_PlayerDialoguesManager's kind for a kill
}  // namespace

void TurretAI::Reflect(engine::RecordBuilder<TurretAI>& b) {
  b.Field("TurretGun", &TurretAI::TurretGun)
      .Field("turret", &TurretAI::turret)
      .Field("Range", &TurretAI::Range)
      .Field("Angle", &TurretAI::Angle)
      .Field("SearchIterationTime", &TurretAI::SearchIterationTime)
      .Field("targetMask", &TurretAI::targetMask)
      .Field("obstacleMask", &TurretAI::obstacleMask);
}

void TurretAI::FindVisibleTargets() {
  engine::Transform* gun = TurretGun.Get();
  Turret* owner = turret.Get();
  if (!gun || !owner) return;
  // Cleared on each search, so a target that has left the view is dropped here, while cachedTarget
  // still remembers it.
  owner->Target = nullptr;
  const engine::Vector3 from = gun->position();
  for (engine::Collider* collider : engine::Physics::OverlapSphere(from, Range, targetMask)) {
    engine::Transform* candidate = collider->transform();
    const engine::Vector3 to = candidate->position() - from;
    const float distance = to.magnitude();
    const engine::Vector3 dir = to.normalized();
    // Angle is the full width, so 90 accepts directions less than 45 degrees off the barrel. At
    // the default of 0 nothing passes.
    if (engine::Vector3::Angle(gun->forward(), dir) >= Angle / 2.0f) continue;
    // The ray stops at the candidate's position, so an obstacle behind it does not hide it.
    if (engine::Physics::Raycast(from, dir, distance, obstacleMask)) continue;
    // No break: the last visible collider of the query wins.
    owner->Target = candidate;
    owner->cachedTarget = candidate;
  }
}

void TurretHealth::Reflect(engine::RecordBuilder<TurretHealth>& b) {
  b.Field("Health", &TurretHealth::Health)
      .Field("deathExplosionFX", &TurretHealth::deathExplosionFX)
      .Field("deathSFX", &TurretHealth::deathSFX)
      .Field("healthBar", &TurretHealth::healthBar)
      .Field("TurretGun", &TurretHealth::TurretGun)
      .Field("deathFx", &TurretHealth::deathFx)
      .Field("turret", &TurretHealth::turret)
      .Field("destroyed", &TurretHealth::destroyed);
}

void TurretHealth::onDamage(int amount, engine::Transform* attacker) {
  if (destroyed) return;
  if (Healthbar* bar = healthBar.Get()) bar->StartLerp();
  // FixedUpdate reads this only while Target is empty, so a hit does not draw the gun off a target
  // in view. A null attacker clears the memory.
  if (Turret* owner = turret.Get()) owner->cachedTarget = attacker;
  // With Health 100 and hits of 40 it goes 60, 20, -20, and the third hit destroys the turret.
  if (Health >= 1) Health -= amount;
  if (Health > 0) return;
  // Set before the call, so damage dealt from inside DestroyTurret, say by an event listener,
  // returns at the top.
  destroyed = true;
  if (Turret* owner = turret.Get()) owner->DestroyTurret();
}

void Turret::Awake() {
  gameObject()->tag = "Turret";
  SetUpEffects();
  // The parts keep their own references to barrel and owner; FindVisibleTargets, for one, returns
  // at once without them.
  _TurretRaycastShooting.TurretGun = TurretGun;
  _TurretRaycastShooting.turret = this;
  _TurretProjectileShooting.TurretGun = TurretGun;
  _TurretProjectileShooting.turret = this;
  _turretAI.TurretGun = TurretGun;
  _turretAI.turret = this;
  _turretHealth.turret = this;
  if (TurretGun) _turretHealth.TurretGun = TurretGun->gameObject();
  StartCoroutine(SearchTargets());
  // Adds this turret to the level's count; DestroyTurret reports its end to the same controller.
  if (auto* level = engine::FindObjectOfType<GameController_Script>()) level->TotalEnemies += 1;
}

void Turret::SetUpEffects() {
  TurretShooterProperties& p = _shooterProperties;
  p.source = gameObject()->AddComponent<engine::AudioSource>();
  // Stopped copies of a template under `parent`, at its origin.
  auto stoppedCopy = [](const engine::GameObject* original, engine::Transform* parent) -> engine::ParticleSystem* {
    // A missing template or parent gives null, so effects are optional.
    if (!original || !parent) return nullptr;
    engine::GameObject* copy = engine::Instantiate(original, parent);
    copy->transform()->SetLocalPosition(engine::Vector3::zero());
    copy->transform()->SetLocalRotation(engine::Quaternion::identity());
    auto* effect = copy->GetComponent<engine::ParticleSystem>();
    if (effect) effect->Stop();
    return effect;
  };
  if (ShootingType == Korvane::ShootingType::Raycast) {
    p.raycastMuzzleToUse = stoppedCopy(p._MuzzleFlash.Get(), p.MuzzleFlashLocation.Get());
  } else {
    // One entry per launch point, null ones included, so indexes match ProjectilePoint.
    p.projectileMuzzleToUse.clear();
    for (const engine::Ref<engine::Transform>& point : p.ProjectilePoint)
      p.projectileMuzzleToUse.emplace_back(stoppedCopy(p._MuzzleFlash.Get(), point.Get()));
  }
  // Made at the barrel, then kept under the turret itself: the barrel goes dark when destroyed.
  if (engine::ParticleSystem* fx = stoppedCopy(_turretHealth.deathExplosionFX.Get(), TurretGun.Get())) {
    fx->transform()->SetParent(transform(), true);
    _turretHealth.deathFx = fx;
  }
}

engine::Routine Turret::SearchTargets() {
  while (true) {
    // Waiting comes first, so the first search runs one interval after the start. The interval is
    // read anew each round.
    co_await engine::WaitForSeconds(_turretAI.SearchIterationTime);
    _turretAI.FindVisibleTargets();
  }
}

void Turret::FixedUpdate() {
  engine::Transform* gun = TurretGun.Get();
  if (!gun || _turretHealth.destroyed) return;
  if (engine::Transform* seen = Target.Get()) {
    FireAt(seen);
    // Sight restarts the countdown, so the full cooldownTimer runs from the moment the target is
    // lost.
    _timer = 0.0f;
  } else if (engine::Transform* remembered = cachedTarget.Get()) {
    FireAt(remembered);
    // The remembered target is still fired at on the step that forgets it. With a 3 second
    // cooldown and 0.02 second steps, that is about 150 steps of firing blind.
    if (_timer >= cooldownTimer) {
      cachedTarget = nullptr;
      _timer = 0.0f;
    } else {
      _timer += engine::Time::deltaTime();
    }
  } else {
    gun->Rotate(engine::Vector3::up(), rotationSpeed, engine::Space::Self);
  }
}

// Fires first and turns afterwards, so a shot leaves along the barrel's direction from the
// previous step, even if it is not yet on the target.
void Turret::FireAt(engine::Transform* target) {
  if (ShootingType == Korvane::ShootingType::Raycast)
    _TurretRaycastShooting.Shoot(_shooterProperties);
  else
    _TurretProjectileShooting.Shoot(_shooterProperties, Target ? Target.Get() : cachedTarget.Get());
  // The shot may have ended this turret (a rocket that blew up at the muzzle).
  engine::Transform* gun = TurretGun.Get();
  if (!gun || !target) return;
  const engine::Vector3 to = target->position() - gun->position();
  // A target at the barrel's own position gives no direction to look in.
  if (to.sqrMagnitude() < 1e-8f) return;
  const engine::Quaternion look = engine::Quaternion::LookRotation(to, engine::Vector3::up());
  // At a followSpeed of 2, a quarter turn takes 45 physics steps.
  gun->SetRotation(engine::Quaternion::RotateTowards(gun->rotation(), look, followSpeed));
}

// Has no guard of its own: onDamage's destroyed flag is what keeps the kill from being counted
// twice.
void Turret::DestroyTurret() {
  if (auto* remarks = gc_PlayerDialoguesManager::Instance.Get()) remarks->PlayDialogueClip(kKillsRemark);
  if (engine::GameObject* barrel = _turretHealth.TurretGun.Get()) barrel->SetActive(false);
  if (engine::ParticleSystem* fx = _turretHealth.deathFx.Get()) fx->Play();
  if (engine::AudioSource* source = _shooterProperties.source.Get(); source && _turretHealth.deathSFX)
    source->PlayOneShot(_turretHealth.deathSFX);
  OnTurretDestroy.Invoke();
  if (auto* level = engine::FindObjectOfType<GameController_Script>()) level->OnZombieDeath();
  // Comes last because the steps above still use this turret's members. It is given the component,
  // not the game object.
  engine::Destroy(this);
}

}  // namespace Korvane
