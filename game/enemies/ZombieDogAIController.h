#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/AICharacterMover.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Routine.h"
#include "game/core/CustomEvents.h"

class GameController_Script;

// The zombie dog. It walks its patrol points in turn until it is told the player is found (or is
// hit), then runs at the player, bites while told the player is in range, and dies once,
// reporting the kill. It senses nothing itself: trigger volumes and its health component call
// the public methods through scene event lists.
class ZombieDogAIController : public engine::Behaviour {
  ENGINE_COMPONENT(ZombieDogAIController, engine::Behaviour)

 public:
  static constexpr float kCorpseSeconds = 2.0f;
  static constexpr float kBiteRecharge = 0.5f;
  static constexpr float kAfterBite = 1.0f;
  static constexpr float kBiteCheck = 0.4f;
  static constexpr int kMinBite = 5;
  static constexpr int kMaxBite = 9;

  engine::Ref<GameController_Script> GC;
  engine::Ref<engine::Rigidbody> rb;
  std::vector<engine::Ref<engine::Rigidbody>> AdditionalRigidBodies;  // refilled at start
  std::vector<engine::Ref<engine::Transform>> PatrolPoints;
  engine::Ref<engine::NavMeshAgent> NMA;
  engine::Ref<engine::AICharacterMover> AICC;
  engine::Ref<engine::Animator> Anim;
  bool spottedPlayer = false;
  bool isAlive = true;
  float PatrolWaitTime = 10.0f;  // seconds spent heading for each patrol point
  float WalkSpeed = 0.01f;
  float RunSpeed = 0.3f;
  CustomEvents OnAttackEvents;
  int currentPatrolPoint = 0;

  void Start() override;

  void FoundPlayer();
  void OnGetHit();
  void OnDeath();
  void PlayerInAttackRange();
  void PlayerNotInAttackRange();
  void DamagePlayer();

  bool canAttack() const { return CanAttack; }
  bool biting() const { return bite_.IsRunning(); }

 private:
  engine::Routine Patrol();
  engine::Routine AttackPlayer();
  void Bite();
  void ResetAttack() { CanAttack = true; }
  void SetSpeed(float speed);
  void Trigger(const char* stem);

  engine::WaitForSeconds waitTime{10.0f};
  bool CanAttack = false;
  engine::Coroutine bite_;
};
