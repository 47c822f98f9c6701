/*
 * Decides what the enemy does from frame to frame: OnEnter sets up the agent, the animation and
 * any timed sequence, OnUpdate reads the host's perception and picks the next state, and OnExit
 * ends what must not outlive the state. Idle and patrol lead to chase or attack; chase turns to
 * attack or, with the player lost, to search, which falls back to idle if it finds nobody. State
 * objects keep their fields between visits, so OnEnter resets what has to start afresh.
 * ChangeState comes last on its path through an update, because the host has already moved on.
 */
#include "game/enemies/EnemyBehaviourState.h"

#include "engine/runtime/Time.h"
#include "engine/tween/Sequence.h"

namespace Brannoc {

using engine::Vector3;

void EnemyBehaviour::IdleState::OnEnter() {
  host->StopAgent();
  host->SetForward(0.0f);
  host->SetStrafe(0.0f);
}

void EnemyBehaviour::IdleState::OnUpdate() {
  if (host->CanChase()) host->ChangeState(host->chaseState.get());
  else if (host->CanAttack()) host->ChangeState(host->attackState.get());
}

// The modulo keeps an index saved from an earlier visit valid if the list has since shrunk: index
// 4 with three points becomes 1. A null Destination leaves the agent's previous destination in
// place.
void EnemyBehaviour::PatrolState::SetDestination() {
  const auto& points = host->PatrollingSettings.Waypoints;
  if (points.empty()) return;
  destinationIndex %= static_cast<int>(points.size());
  engine::NavMeshAgent* agent = host->Agent();
  engine::Transform* to = points[static_cast<size_t>(destinationIndex)].Destination.Get();
  if (agent && to) agent->SetDestination(to->position());
}

void EnemyBehaviour::PatrolState::OnEnter() {
  if (engine::NavMeshAgent* agent = host->Agent()) {
    agent->speed = MaxRunSpeed;
    agent->acceleration = MaxRunAcceleration;
  }
  SetDestination();
  host->ResumeAgent();
  host->SetForward(1.0f);
  host->SetStrafe(0.0f);
}

void EnemyBehaviour::PatrolState::OnUpdate() {
  engine::NavMeshAgent* agent = host->Agent();
  if (agent) host->TurnTowards(agent->steeringTarget());
  if (host->CanAttack()) {
    host->ChangeState(host->attackState.get());
    return;
  }
  if (host->CanChase()) {
    host->ChangeState(host->chaseState.get());
    return;
  }
  const auto& points = host->PatrollingSettings.Waypoints;
  // A wait still running stops the update here; otherwise a next stop less than 1 unit away would
  // count as a new arrival during the wait and be skipped.
  if (!agent || points.empty() || host->ContainsSequence(SequenceId)) return;
  if (Vector3::Distance(host->transform()->position(), agent->destination()) >= MinStopDistance) return;
  // The wait belongs to the stop just reached, so it is read before the index moves on; with three
  // points, arrival at index 2 leads to index 0. The next destination is set while the agent
  // stands still, and the end of the sequence only has to set it going.
  const float wait = points[static_cast<size_t>(destinationIndex)].WaitTime;
  destinationIndex = (destinationIndex + 1) % static_cast<int>(points.size());
  host->StopAgent();
  host->SetForward(0.0f);
  SetDestination();
  EnemyBehaviour* owner = host;
  host->Sequence({host->Delay(wait), host->OnFinish([owner] {
                    owner->ResumeAgent();
                    owner->SetForward(1.0f);
                    owner->SetStrafe(0.0f);
                  })})
      .SetId(SequenceId);
}

// A wait left running would restart the agent and the run animation in the middle of another
// state, such as an attack that has just stopped them.
void EnemyBehaviour::PatrolState::OnExit() { host->KillSequence(SequenceId, false); }

void EnemyBehaviour::SearchState::OnEnter() {
  if (engine::NavMeshAgent* agent = host->Agent()) {
    agent->speed = MaxRunSpeed;
    agent->acceleration = MaxRunAcceleration;
  }
  host->ResumeAgent();
  host->SetForward(1.0f);
  host->SetStrafe(0.0f);
  // The search heads for this fixed point and does not follow the player's later movement.
  playerPosition = host->PlayerPosition();
  if (engine::NavMeshAgent* agent = host->Agent()) agent->SetDestination(playerPosition);
  expiredTimeToAttackState = timeToStop;
}

void EnemyBehaviour::SearchState::OnUpdate() {
  if (engine::NavMeshAgent* agent = host->Agent()) host->TurnTowards(agent->steeringTarget());
  // Reaching the remembered point ends the search only if the ray misses the player or the player
  // is at or beyond the detection radius; otherwise the tests below still decide.
  if (Vector3::Distance(host->transform()->position(), playerPosition) <= stopDistance &&
      (!host->IsPlayerNoticedByRaycast() || host->DistanceToPlayer() >= host->MaxPlayerDetectionRadius)) {
    host->ChangeState(host->idleState.get());
    return;
  }
  if (host->CanAttack()) {
    // CanAttack has to hold without a break until the countdown drops below zero; a frame where it
    // fails starts the count again. At 0.125 s a frame, 0.3 falls to 0.175, 0.05 and -0.075, so
    // the third frame attacks.
    expiredTimeToAttackState -= engine::Time::deltaTime();
    if (expiredTimeToAttackState < 0.0f) {
      host->ChangeState(host->attackState.get());
      return;
    }
  } else {
    expiredTimeToAttackState = timeToStop;
  }
  if (host->CanChase()) host->ChangeState(host->chaseState.get());
}

void EnemyBehaviour::ChaseState::OnEnter() {
  if (engine::NavMeshAgent* agent = host->Agent()) {
    agent->speed = MaxRunSpeed;
    agent->acceleration = MaxRunAcceleration;
  }
  host->SetForward(1.0f);
  host->SetStrafe(0.0f);
  host->ResumeAgent();
  if (EnemyBehaviour::Trace) engine::Log::Info("UpdateDestination");
  if (engine::NavMeshAgent* agent = host->Agent()) agent->SetDestination(host->PlayerPosition());
}

void EnemyBehaviour::ChaseState::OnUpdate() {
  engine::NavMeshAgent* agent = host->Agent();
  if (agent) host->TurnTowards(agent->steeringTarget());
  if (host->CanAttack()) {
    host->ChangeState(host->attackState.get());
    return;
  }
  if (host->IsPlayerNoticedByRaycast() && host->DistanceToPlayer() <= host->MaxPlayerDetectionRadius) {
    // The path is refreshed on every fourth frame only, so between refreshes the agent runs to a
    // slightly old position.
    if (agent && engine::Time::frameCount() % 4 == 0) agent->SetDestination(host->PlayerPosition());
    return;
  }
  host->ChangeState(host->searchState.get());
}

void EnemyBehaviour::AttackState::OnEnter() {
  host->SetForward(0.0f);
  host->SetStrafe(0.0f);
  host->StopAgent();
  host->updateSpineIK = true;
  // A visit that ended with the aim held would otherwise begin by shooting at the old
  // lastShootPoint.
  canLookAtPlayer = true;
}

void EnemyBehaviour::AttackState::OnExit() { host->updateSpineIK = false; }

void EnemyBehaviour::AttackState::OnUpdate() { UpdateAttack(); }

bool EnemyBehaviour::AttackState::UpdateAttack() {
  if (EnemyBehaviour::Trace) engine::Log::Info("OnUpdate");
  if (host->CanChase()) {
    if (EnemyBehaviour::Trace) engine::Log::Info("CanChangeStateToChase");
    host->ChangeState(host->chaseState.get());
    return false;
  }
  if (host->IsPlayerNoticedByRaycast()) {
    if (EnemyBehaviour::Trace) engine::Log::Info("shootPoint");
    if (canLookAtPlayer) lastShootPoint = host->PlayerPosition();
    const Vector3 aim = lastShootPoint;
    host->TurnTowards(aim);
    host->spineIKLookAt = aim;
    EnemyWeapon* weapon = host->WeaponSettings.Weapon.Get();
    if (weapon && weapon->Fire(aim)) {
      // After a shot the aim follows the player again, then freezes TimeBeforeShot seconds before
      // ShootFrequency has passed. With 1.0 and 0.1 it follows for 0.9 s and then holds, which
      // gives a moving player a moment to leave the line of fire.
      canLookAtPlayer = true;
      AttackState* self = this;
      host->DelayAction(weapon->ShootFrequency - host->WeaponSettings.TimeBeforeShot,
                        [self] { self->canLookAtPlayer = false; }, false);
    }
    return true;
  }
  if (EnemyBehaviour::Trace) engine::Log::Info("IsPlayerLost");
  if (host->AI_Behaviour.SearchSettings == SearchSettings::Search) host->ChangeState(host->searchState.get());
  else if (!host->PatrollingSettings.Waypoints.empty()) host->ChangeState(host->patrolState.get());
  else host->ChangeState(host->idleState.get());
  return false;
}

void EnemyBehaviour::StrafeAttackState::OnEnter() {
  AttackState::OnEnter();
  // The base entry has just switched spine aiming on, so this has to come after it.
  host->updateSpineIK = false;
  if (host->AI_Behaviour.AttackMotion != AttackMotion::Strafe) return;
  StrafeAttackState* self = this;
  // Steps appended straight to the owned sequence: a nested callback tween would not fire again
  // when the loop restarts.
  engine::Sequence s = host->Sequence({});
  // The flip stands before the interval, so a first visit turns 1 into -1 at once. A full leg
  // covers 3.0 * 0.8 = 2.4 units if nothing blocks it.
  s.AppendCallback([self] {
    self->moveDirection = -self->moveDirection;
    self->host->SetStrafe(self->moveDirection);
  });
  s.AppendInterval(strafeTime);
  s.SetLoops(-1).SetId(attackMotionSequence);
}

void EnemyBehaviour::StrafeAttackState::OnUpdate() {
  // On false another state is already in charge, and a strafe step would disturb its movement.
  if (!UpdateAttack()) return;
  if (engine::CharacterController* controller = host->Controller(); controller && controller->enabled())
    controller->Move(host->transform()->right() * (moveDirection * strafeSpeed * engine::Time::deltaTime()));
}

// The loop has no end of its own and would go on changing the strafe animation in later states.
void EnemyBehaviour::StrafeAttackState::OnExit() {
  host->updateSpineIK = false;
  host->KillSequence(attackMotionSequence, false);
}

// There is no update for this state, so nothing here leads out of death.
void EnemyBehaviour::DeathState::OnEnter() { host->Die(); }

}  // namespace Brannoc
