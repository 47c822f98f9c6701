/*
 * Runs the zombie dog as two coroutines steered by outside calls. Patrol starts in Start and ends
 * itself once spottedPlayer is set, after which FoundPlayer has already pointed the mover at the
 * player. AttackPlayer runs between the in-range and out-of-range calls and bites whenever
 * CanAttack is set. OnDeath clears isAlive, which the bite code checks before acting.
 */
#include "game/enemies/ZombieDogAIController.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(ZombieDogAIController) {
  using D = ZombieDogAIController;
  t.Field("GC", &D::GC)
      .Field("rb", &D::rb)
      .Field("AdditionalRigidBodies", &D::AdditionalRigidBodies)
      .Field("PatrolPoints", &D::PatrolPoints)
      .Field("NMA", &D::NMA)
      .Field("AICC", &D::AICC)
      .Field("Anim", &D::Anim)
      .Field("spottedPlayer", &D::spottedPlayer)
      .Field("isAlive", &D::isAlive)
      .Field("PatrolWaitTime", &D::PatrolWaitTime)
      .Field("WalkSpeed", &D::WalkSpeed)
      .Field("RunSpeed", &D::RunSpeed)
      .Field("OnAttackEvents", &D::OnAttackEvents)
      .Field("currentPatrolPoint", &D::currentPatrolPoint)
      .Method("FoundPlayer", &D::FoundPlayer)
      .Method("OnGetHit", &D::OnGetHit)
      .Method("OnDeath", &D::OnDeath)
      .Method("PlayerInAttackRange", &D::PlayerInAttackRange)
      .Method("PlayerNotInAttackRange", &D::PlayerNotInAttackRange)
      .Method("DamagePlayer", &D::DamagePlayer);
}

void ZombieDogAIController::Start() {
  if (!GC) GC = engine::FindObjectOfType<GameController_Script>();
  if (GC) GC->TotalEnemies += 1;
  // Built before Patrol starts, since the routine waits on it; a later change to PatrolWaitTime
  // has no effect.
  waitTime = engine::WaitForSeconds{PatrolWaitTime};
  StartCoroutine(Patrol());
  AdditionalRigidBodies.clear();
  // The main body is left out because OnDeath handles it separately.
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true))
    if (body != rb.Get()) AdditionalRigidBodies.emplace_back(body);
  SetSpeed(WalkSpeed);
}

void ZombieDogAIController::SetSpeed(float speed) {
  if (NMA) NMA->speed = speed;
}

// Picks one of the numbered variants of a trigger at random, such as "hit0" for the stem "hit".
void ZombieDogAIController::Trigger(const char* stem) {
  if (Anim) Anim->SetTrigger(std::string(stem) + std::to_string(engine::Random::RangeInt(0, 2)));
}

// Moves on by time, not by arrival: each point is the target for one wait, reached or not. The
// flag is tested straight after the wait, so a patrol that wakes during the hunt ends without
// overwriting the player as target.
engine::Routine ZombieDogAIController::Patrol() {
  for (;;) {
    if (spottedPlayer) co_return;
    if (!PatrolPoints.empty()) {
      // Wrapping before use also covers a stored index beyond the list. With three points the
      // index reaches 3 after the last one and returns to 0.
      if (currentPatrolPoint >= static_cast<int>(PatrolPoints.size())) currentPatrolPoint = 0;
      if (AICC) AICC->target = PatrolPoints[static_cast<size_t>(currentPatrolPoint)];
      if (Anim) {
        Anim->SetBool("walk", true);
        Anim->SetBool("run", false);
      }
      ++currentPatrolPoint;
    }
    // Without patrol points the dog waits where it stands until it hunts.
    co_await waitTime;
  }
}

void ZombieDogAIController::FoundPlayer() {
  spottedPlayer = true;
  if (Anim) {
    Anim->SetBool("walk", false);
    Anim->SetBool("run", true);
  }
  SetSpeed(RunSpeed);
  // Prefers the game controller's player and falls back to the first-person controller's instance;
  // if neither exists the mover gets a null target.
  engine::Transform* player = GC ? GC->Player.Get() : nullptr;
  if (!player && Korvane::KorvaneFPSController::Instance) player = Korvane::KorvaneFPSController::Instance->transform();
  if (AICC) AICC->target = player;
}

void ZombieDogAIController::OnGetHit() {
  engine::Log::Info("OnGetHit");
  Trigger("hit");
  FoundPlayer();
}

void ZombieDogAIController::OnDeath() {
  if (!isAlive) return;  // one death, one kill
  if (Anim) Anim->Play("death");
  SetSpeed(0.0f);
  // Kinematic bodies no longer respond to forces, so physics does not push the corpse about.
  for (const engine::Ref<engine::Rigidbody>& body : AdditionalRigidBodies)
    if (body) body->isKinematic = true;
  if (rb) rb->isKinematic = true;
  isAlive = false;
  if (GC) GC->OnZombieDeath();
  // Removes the parent object when there is one, so the holder goes along with the dog after the
  // delay.
  engine::Transform* parent = transform()->parent();
  engine::Destroy(parent ? parent->gameObject() : gameObject(), kCorpseSeconds);
}

void ZombieDogAIController::PlayerInAttackRange() {
  engine::Log::Info("PlayerInAttackRange");
  if (!isAlive) return;
  CanAttack = true;
  // One bite routine at a time: a second would double the bites.
  if (!bite_.IsRunning()) bite_ = StartCoroutine(AttackPlayer());
}

// A ResetAttack still pending may set the flag again, but only AttackPlayer acts on it and that
// routine has been stopped.
void ZombieDogAIController::PlayerNotInAttackRange() {
  engine::Log::Info("PlayerNOTInAttackRange");
  CanAttack = false;
  StopCoroutine(bite_);
}

// The flag returns 0.5 s after a bite, but the routine sleeps 1.0 + 0.4 s first, so bites come
// about 1.4 s apart. With the flag down it looks again every 0.4 s.
engine::Routine ZombieDogAIController::AttackPlayer() {
  engine::Log::Info("AttackPlayer()");
  for (;;) {
    if (!isAlive) co_return;
    if (CanAttack) {
      CanAttack = false;
      Invoke(&ZombieDogAIController::ResetAttack, kBiteRecharge);
      Bite();
      co_await engine::WaitForSeconds(kAfterBite);
      co_await engine::WaitForSeconds(kBiteCheck);
    } else {
      co_await engine::WaitForSeconds(kBiteCheck);
    }
  }
}

void ZombieDogAIController::Bite() {
  if (!isAlive) return;
  Trigger("attack");
  DamagePlayer();
  engine::Log::Info("Player Gets Attacked");
}

void ZombieDogAIController::DamagePlayer() {
  Korvane::KorvaneFPSController* player = GC ? GC->M_Player.Get() : nullptr;
  if (!player) player = Korvane::KorvaneFPSController::Instance.Get();
  // The + 1 makes kMaxBite itself possible, giving 5 to 9 damage. The attack events below fire
  // even when no player was found.
  if (player) player->Health.OnDamage(engine::Random::RangeInt(kMinBite, kMaxBite + 1));
  OnAttackEvents.Invoke();
}
