#pragma once
#include "engine/math/Vector3.h"
#include "game/enemies/EnemyBehaviour.h"

namespace Brannoc {

// The enemy's states. Each reads the host's perception and changes the host's state; a change
// leaves the old state, then enters the new one.
class EnemyBehaviour::EnemyBehaviourState {
 public:
  explicit EnemyBehaviourState(EnemyBehaviour* owner) : host(owner) {}
  virtual ~EnemyBehaviourState() = default;
  virtual void OnEnter() {}
  virtual void OnExit() {}
  virtual void OnUpdate() {}
  virtual const char* Name() const = 0;

 protected:
  EnemyBehaviour* host;
};

class EnemyBehaviour::IdleState : public EnemyBehaviourState {
 public:
  using EnemyBehaviourState::EnemyBehaviourState;
  void OnEnter() override;
  void OnUpdate() override;
  const char* Name() const override { return "idle"; }
};

class EnemyBehaviour::PatrolState : public EnemyBehaviourState {
 public:
  using EnemyBehaviourState::EnemyBehaviourState;
  static constexpr float MinStopDistance = 1.0f;
  static constexpr const char* SequenceId = "patrol";
  int destinationIndex = 0;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  const char* Name() const override { return "patrol"; }

 private:
  void SetDestination();
};

class EnemyBehaviour::SearchState : public EnemyBehaviourState {
 public:
  using EnemyBehaviourState::EnemyBehaviourState;
  static constexpr float stopDistance = 0.5f;
  static constexpr float timeToStop = 0.3f;
  engine::Vector3 playerPosition;  // where the player was when the search began
  float expiredTimeToAttackState = timeToStop;
  void OnEnter() override;
  void OnUpdate() override;
  const char* Name() const override { return "search"; }
};

class EnemyBehaviour::ChaseState : public EnemyBehaviourState {
 public:
  using EnemyBehaviourState::EnemyBehaviourState;
  void OnEnter() override;
  void OnUpdate() override;
  const char* Name() const override { return "chase"; }
};

class EnemyBehaviour::AttackState : public EnemyBehaviourState {
 public:
  using EnemyBehaviourState::EnemyBehaviourState;
  bool canLookAtPlayer = true;
  engine::Vector3 lastShootPoint;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  const char* Name() const override { return "attack"; }

 protected:
  // False when the state was left during the update.
  bool UpdateAttack();
};

// Strafes left and right while it shoots, reversing every strafeTime seconds (first to the left).
class EnemyBehaviour::StrafeAttackState : public AttackState {
 public:
  using AttackState::AttackState;
  static constexpr float strafeSpeed = 3.0f;
  static constexpr float strafeTime = 0.8f;
  static constexpr const char* attackMotionSequence = "at";
  float moveDirection = 1.0f;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
};

class EnemyBehaviour::DeathState : public EnemyBehaviourState {
 public:
  using EnemyBehaviourState::EnemyBehaviourState;
  void OnEnter() override;
  const char* Name() const override { return "death"; }
};

}  // namespace Brannoc
