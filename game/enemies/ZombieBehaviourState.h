/*
 * Declares the state objects that a zombie owns and switches between, each with a plain pointer
 * back to its owner. They are nested in ZombieBehaviour, which only forward-declares them, so code
 * that creates or destroys its unique_ptr members needs these full definitions. Since a state is
 * an object that outlives a single visit, its fields keep their values between visits unless
 * OnEnter resets them.
 */
#pragma once
#include "engine/math/Vector3.h"
#include "game/enemies/ZombieBehaviour.h"

namespace Brannoc {

// The zombie's states, on the enemy's enter / update / exit protocol.
class ZombieBehaviour::ZombieBehaviourState {
 public:
  explicit ZombieBehaviourState(ZombieBehaviour* owner) : host(owner) {}
  virtual ~ZombieBehaviourState() = default;
  virtual void OnEnter() {}
  virtual void OnExit() {}
  virtual void OnUpdate() {}
  virtual const char* Name() const = 0;

 protected:
  // Not owned: the zombie holds its states, so it must outlive them.
  ZombieBehaviour* host;
};

class ZombieBehaviour::IdleState : public ZombieBehaviourState {
 public:
  using ZombieBehaviourState::ZombieBehaviourState;
  void OnEnter() override;
  void OnUpdate() override;
  const char* Name() const override { return "idle"; }
};

class ZombieBehaviour::PatrolState : public ZombieBehaviourState {
 public:
  using ZombieBehaviourState::ZombieBehaviourState;
  // Arrival means strictly closer than this: 0.9 counts, 1.0 does not.
  static constexpr float MinStopDistance = 1.0f;
  static constexpr const char* SequenceId = "patrol";
  // Not reset on entry, so an interrupted patrol carries on with the stop it was heading for.
  int destinationIndex = 0;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  const char* Name() const override { return "patrol"; }

 private:
  void SetDestination();
};

class ZombieBehaviour::SearchState : public ZombieBehaviourState {
 public:
  using ZombieBehaviourState::ZombieBehaviourState;
  static constexpr float stopDistance = 0.5f;
  static constexpr float timeToStop = 0.3f;
  // The place being searched, not the player's live position; it is refreshed on entry and while a
  // noise is heard without sight of its source.
  engine::Vector3 playerPosition;
  // Seconds left before an attack may start; refilled on entry and whenever the attack test fails.
  float expiredTimeToAttackState = timeToStop;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  const char* Name() const override { return "search"; }
};

class ZombieBehaviour::ChaseState : public ZombieBehaviourState {
 public:
  using ZombieBehaviourState::ZombieBehaviourState;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  const char* Name() const override { return "chase"; }
};

class ZombieBehaviour::AttackState : public ZombieBehaviourState {
 public:
  using ZombieBehaviourState::ZombieBehaviourState;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  const char* Name() const override { return "attack"; }
};

// Has no OnUpdate, so once entered it never leaves by itself.
class ZombieBehaviour::PlayerDiedState : public ZombieBehaviourState {
 public:
  using ZombieBehaviourState::ZombieBehaviourState;
  void OnEnter() override;
  const char* Name() const override { return "playerDied"; }
};

class ZombieBehaviour::DeathState : public ZombieBehaviourState {
 public:
  using ZombieBehaviourState::ZombieBehaviourState;
  void OnEnter() override;
  const char* Name() const override { return "death"; }
};

}  // namespace Brannoc
