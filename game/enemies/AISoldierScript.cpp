/*
 * Drives the soldier as a state machine split over two clocks. A coroutine walks the patrol and
 * ends after the state leaves patrol, while FixedUpdate handles chase and attack and switches
 * between them by distance to the player. DetectPlayer and OnGetHit push the soldier into chase
 * from outside. Shoot starts a burst coroutine and is held back by AllowShoot between bursts.
 * ShowState copies the state to the animator and has to follow each change of it. Nothing here
 * leads out of the dead state.
 */
#include "game/enemies/AISoldierScript.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/tween/Tweens.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(AISoldierScript) {
  using S = AISoldierScript;
  t.Field("GCS", &S::GCS)
      .Field("NMA", &S::NMA)
      .Field("AICC", &S::AICC)
      .Field("anim", &S::anim)
      .Field("PatrolSpeed", &S::PatrolSpeed)
      .Field("ChaseSpeed", &S::ChaseSpeed)
      .Field("ShootDistance", &S::ShootDistance)
      .Field("PatrolPoints", &S::PatrolPoints)
      .Field("health", &S::health)
      .Field("RagdollParent", &S::RagdollParent)
      .Field("healthFill", &S::healthFill)
      .Field("Target", &S::Target)
      .Field("AISoldierState", &S::AISoldierState)
      .Field("EW", &S::EW)
      .Field("OnEnemyDeathEvents", &S::OnEnemyDeathEvents)
      .Method("DetectPlayer", &S::DetectPlayer)
      .Method("OnGetHit", &S::OnGetHit)
      .Method("PlayFootstepSound", &S::PlayFootstepSound)
      .Method("setRagdollOn", &S::setRagdollOn)
      .Method("setRagdollOff", &S::setRagdollOff);
}

namespace {
constexpr float kTurnToPlayerSeconds = 0.5f;
constexpr float kShootPause = 1.0f;   // seconds from one burst's start to the next
constexpr float kDestroyDelay = 2.5f;  // the death animation plays out first
constexpr float kFullHealth = 100.0f;
}  // namespace

void AISoldierScript::Start() {
  // Each soldier adds itself to the level's total here; Die later reports the loss through
  // OnZombieDeath.
  if (GameController_Script* level = GCS.Get()) level->TotalEnemies += 1;
  AISoldierState = SoldierState::patrol;
  ShowState();
  StartCoroutine(PatrolRoutine());
}

engine::Routine AISoldierScript::PatrolRoutine() {
  while (true) {
    // Checked only when a wait ends, so the routine can outlive the patrol by up to
    // PatrolResetTime, but it sets no more targets then.
    if (AISoldierState != SoldierState::patrol) {
      co_await engine::NextFrame{};
      co_return;  // once chasing there is no way back to patrol
    }
    if (PatrolPoints.size() >= 2) {
      // Targets swap by time, not on arrival: steps 0, 1, 2 pick points 0, 1, 0, one every 3
      // seconds.
      SetMoverTarget(PatrolPoints[static_cast<size_t>(i % 2)].Get());
      if (engine::NavMeshAgent* agent = NMA.Get()) agent->speed = PatrolSpeed;
    } else if (!warnedPatrolPoints_) {
      warnedPatrolPoints_ = true;
      engine::Log::Warning("AISoldierScript: " + gameObject()->name + " needs two PatrolPoints, has " +
                           std::to_string(PatrolPoints.size()) + "; it stands where it is until it sees the player");
    }
    i += 1;
    co_await engine::WaitForSeconds(PatrolResetTime);
  }
}

void AISoldierScript::FixedUpdate() {
  engine::NavMeshAgent* agent = NMA.Get();
  switch (AISoldierState) {
    case SoldierState::dead:
      if (agent) agent->speed = 0.0f;
      break;
    case SoldierState::attack: {
      // The soldier is held by speed alone and its target stays set; the chase case raises the
      // speed again.
      if (agent) agent->speed = 0.0f;
      engine::Transform* player = PlayerTransform();
      if (!player) break;
      if (PlayerInRange(*player)) {
        if (AllowShoot) Shoot();
      } else {
        AISoldierState = SoldierState::chase;
        ShowState();
      }
      break;
    }
    case SoldierState::chase: {
      if (agent) agent->speed = ChaseSpeed;
      engine::Transform* player = PlayerTransform();
      if (!player) break;
      SetMoverTarget(player);
      if (PlayerInRange(*player)) {
        // Only the state changes here, so the first burst starts one physics step later at the
        // earliest.
        AISoldierState = SoldierState::attack;
        ShowState();
      }
      break;
    }
    case SoldierState::patrol:
      break;  // the patrol routine walks it
  }
}

void AISoldierScript::DetectPlayer() {
  if (AISoldierState == SoldierState::dead) return;
  AISoldierState = SoldierState::chase;
  ShowState();
}

void AISoldierScript::OnGetHit(float val) {
  // A soldier without health takes no more hits, so later ones neither move the bar nor bring it
  // back to chase.
  if (health <= 0.0f) return;
  // A hit ends the patrol. During an attack it drops the soldier to chase, and the next physics
  // step returns it to attack if the player is still in range.
  AISoldierState = SoldierState::chase;
  health -= val;
  // After three body hits of 10, health 70 fills 0.7 of the bar. Health is not clamped, so the
  // last hit can give a negative fraction.
  if (engine::Image* bar = healthFill.Get()) bar->SetFillAmount(health / kFullHealth);
  // Comes before Die, so the level hears of the head shot ahead of the kill.
  if (val == 100.0f) {
    if (GameController_Script* level = GCS.Get()) level->OnHeadShot();
  }
  if (health <= 0.0f) {
    Die();
    return;
  }
  ShowState();
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Hit");
}

void AISoldierScript::Shoot() {
  // FixedUpdate calls this at each step in which the gate is open, so it closes first;
  // ReallowShoot opens it again after kShootPause.
  AllowShoot = false;
  Invoke(&AISoldierScript::ReallowShoot, kShootPause);
  if (engine::Transform* player = PlayerTransform())
    engine::Tweens::LookAt(transform(), player->position(), kTurnToPlayerSeconds, engine::AxisConstraint::Y);
  StartCoroutine(BurstRoutine());
}

engine::Routine AISoldierScript::BurstRoutine() {
  // Gives 3 or 4 shots, as the upper bound is left out. Four waits of 0.05 seconds take about 0.2,
  // well inside the 1 second pause, so bursts do not overlap and can share x and bullCount. A
  // longer burst or a shorter pause must keep that true.
  x = engine::Random::RangeInt(3, 5);
  bullCount = 0;
  while (bullCount < x) {
    bullCount += 1;
    // A shot the weapon is not armed for is lost, not retried.
    Brannoc::EnemyWeapon* weapon = EW.Get();
    if (weapon && weapon->Fire() && AISoldierState != SoldierState::dead) {
      if (engine::Animator* a = anim.Get()) a->SetTrigger("Fire");
    }
    co_await engine::WaitForSeconds(BullWaitTime);
  }
  co_await engine::NextFrame{};
}

void AISoldierScript::Die() {
  if (AISoldierState == SoldierState::dead) return;
  // Set before the event and the reports below, so a listener that calls DetectPlayer in return
  // finds the soldier already dead.
  AISoldierState = SoldierState::dead;
  if (engine::Animator* a = anim.Get()) {
    // Clears a pending hit so that it does not compete with the death animation.
    a->ResetTrigger("Hit");
    a->SetBool("Dead", true);
    a->Play("Death");
  }
  ShowState();
  OnEnemyDeathEvents.Invoke();
  if (GameController_Script* level = GCS.Get()) level->OnZombieDeath();
  // Until the delay is over FixedUpdate still runs and holds the agent at speed 0.
  engine::ObjectOps::Destroy(gameObject(), kDestroyDelay);
}

void AISoldierScript::SetMoverTarget(engine::Transform* t) {
  // Recorded even without a mover, so Target shows the latest choice either way.
  Target = t;
  if (engine::AICharacterMover* mover = AICC.Get()) mover->SetTarget(t);
}

engine::Transform* AISoldierScript::PlayerTransform() const {
  const GameController_Script* level = GCS.Get();
  // Null without a level or while the level has no player; FixedUpdate then stays in its current
  // state.
  return level ? level->Player.Get() : nullptr;
}

bool AISoldierScript::PlayerInRange(const engine::Transform& player) const {
  // Strictly less: with a ShootDistance of 20, a player 19.9 away is in range and one at exactly
  // 20 is not.
  return engine::Vector3::Distance(transform()->position(), player.position()) < ShootDistance;
}

// The animator's own view of the state: walking, running or aiming.
void AISoldierScript::ShowState() {
  engine::Animator* a = anim.Get();
  if (!a || !a->runtimeAnimatorController) return;
  // Attack sets both flags, chase sets Chase alone, and patrol and dead clear both, so aiming
  // counts as a form of chasing for the animator.
  a->SetBool("Chase", AISoldierState == SoldierState::chase || AISoldierState == SoldierState::attack);
  a->SetBool("Aim", AISoldierState == SoldierState::attack);
}

void AISoldierScript::setRagdollOn() { SetRagdoll(true); }
void AISoldierScript::setRagdollOff() { SetRagdoll(false); }

void AISoldierScript::SetRagdoll(bool on) {
  // The animator and the physics bodies would both move the bones, so one is switched off as the
  // other comes on. This happens even without a RagdollParent.
  if (engine::Animator* a = anim.Get()) a->SetEnabled(!on);
  engine::Transform* parent = RagdollParent.Get();
  if (!parent) return;
  for (engine::Rigidbody* body : parent->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
    body->isKinematic = !on;
    body->useGravity = on;
  }
}
