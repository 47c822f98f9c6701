/*
 * Drives the living zombie by asking the host's perception tests on each update and calling
 * ChangeState when one of them calls for another state. The states keep little data of their own
 * and act on the agent and the animator through the host. An update makes at most one transition,
 * because each ChangeState is followed by a return or ends an else-if chain. A chase or attack
 * that loses the player falls back to search, and a search that ends at the remembered spot
 * without the player goes idle. No state here switches back to patrol.
 */
#include "game/enemies/ZombieBehaviourState.h"

#include "engine/runtime/Time.h"

namespace Brannoc {

using engine::Vector3;
using Z = ZombieBehaviour;

void Z::IdleState::OnEnter() {
  host->StopAgent();
  host->SetBool(RunHash, false);
  host->SetBool(WalkHash, false);
}

void Z::IdleState::OnUpdate() {
  if (host->CanSearch()) host->ChangeState(host->searchState.get());
  else if (host->CanChase()) host->ChangeState(host->chaseState.get());
  else if (host->CanAttack()) host->ChangeState(host->attackState.get());
}

// Wraps the index before using it, so a waypoint list that has become shorter cannot be read past
// its end. A stop without a transform leaves the agent's old destination in place.
void Z::PatrolState::SetDestination() {
  if (host->waypoints.empty()) return;
  destinationIndex %= static_cast<int>(host->waypoints.size());
  if (engine::Transform* to = host->waypoints[static_cast<size_t>(destinationIndex)].Destination.Get())
    host->SetDestination(to->position());
}

void Z::PatrolState::OnEnter() {
  host->SetAgentSpeed(MaxWalkSpeed);
  SetDestination();
  host->ResumeAgent();
  host->SetBool(WalkHash, true);
}

void Z::PatrolState::OnUpdate() {
  engine::NavMeshAgent* agent = host->Agent();
  if (agent) host->TurnTowards(agent->steeringTarget());
  if (host->CanAttack()) return host->ChangeState(host->attackState.get());
  if (host->CanChase()) return host->ChangeState(host->chaseState.get());
  if (host->CanSearch()) return host->ChangeState(host->searchState.get());
  // While the wait sequence exists the arrival test is skipped; otherwise each frame of the wait
  // could count as another arrival and advance the index again.
  if (!agent || host->waypoints.empty() || host->ContainsSequence(SequenceId)) return;
  if (Vector3::Distance(host->transform()->position(), agent->destination()) >= MinStopDistance) return;
  const float wait = host->waypoints[static_cast<size_t>(destinationIndex)].WaitTime;
  // The wait belongs to the stop just reached, so it is read before the index moves on. With three
  // stops, index 2 becomes (2 + 1) % 3 = 0.
  destinationIndex = (destinationIndex + 1) % static_cast<int>(host->waypoints.size());
  host->StopAgent();
  host->SetBool(WalkHash, false);
  SetDestination();
  ZombieBehaviour* owner = host;
  host->Sequence({host->Delay(wait), host->OnFinish([owner] {
                    owner->ResumeAgent();
                    owner->SetBool(WalkHash, true);
                  })})
      .SetId(SequenceId);
}

// Killing the sequence keeps a pending wait from resuming the agent and switching the walk
// animation on after another state has taken over.
void Z::PatrolState::OnExit() {
  host->SetBool(WalkHash, false);
  host->KillSequence(SequenceId, false);
}

void Z::SearchState::OnEnter() {
  host->SetAgentSpeed(MaxRunSpeed);
  host->ResumeAgent();
  host->SetBool(RunHash, true);
  playerPosition = host->PlayerPosition();
  host->SetDestination(playerPosition);
  expiredTimeToAttackState = timeToStop;
}

void Z::SearchState::OnUpdate() {
  if (engine::NavMeshAgent* agent = host->Agent()) host->TurnTowards(agent->steeringTarget());
  // Reaching the remembered spot ends the search only if the player is hidden or at least
  // playerDetectionRadius away; a visible, near player keeps it going.
  if (Vector3::Distance(host->transform()->position(), playerPosition) <= stopDistance &&
      (!host->IsPlayerNoticedByRaycast() || host->DistanceToPlayer() >= host->playerDetectionRadius))
    return host->ChangeState(host->idleState.get());
  // The attack test must hold without a break until the countdown drops below zero. With frames of
  // 0.125 s, 0.3 goes to 0.175, 0.05 and -0.075, so the third frame attacks; one failed test
  // refills it.
  if (host->CanAttack()) {
    expiredTimeToAttackState -= engine::Time::deltaTime();
    if (expiredTimeToAttackState < 0.0f) return host->ChangeState(host->attackState.get());
  } else {
    expiredTimeToAttackState = timeToStop;
  }
  if (host->CanChase()) return host->ChangeState(host->chaseState.get());
  // It follows the noise while it cannot see where it comes from.
  if (host->IsNoiseDetected() && !host->IsPlayerNoticedByRaycast()) {
    playerPosition = host->PlayerPosition();
    host->SetDestination(playerPosition);
  }
}

void Z::SearchState::OnExit() { host->SetBool(RunHash, false); }

void Z::ChaseState::OnEnter() {
  host->SetAgentSpeed(MaxRunSpeed);
  host->SetBool(RunHash, true);
  host->ResumeAgent();
  host->SetDestination(host->PlayerPosition());
}

void Z::ChaseState::OnUpdate() {
  if (engine::NavMeshAgent* agent = host->Agent()) host->TurnTowards(agent->steeringTarget());
  if (host->CanAttack()) return host->ChangeState(host->attackState.get());
  if (host->IsPlayerNoticedByRaycast() && host->DistanceToPlayer() <= host->playerDetectionRadius) {
    // Only every fourth frame asks for a new path, so the destination can lag the player by up to
    // three frames.
    if (engine::Time::frameCount() % 4 == 0) host->SetDestination(host->PlayerPosition());
    return;
  }
  host->ChangeState(host->searchState.get());
}

void Z::ChaseState::OnExit() { host->SetBool(RunHash, false); }

void Z::AttackState::OnEnter() {
  host->SetBool(AttackHash, true);
  host->StopAgent();
}

// Holds the attack while the player is visible and CanChase is false. The agent stays stopped
// until the chase or search entry resumes it.
void Z::AttackState::OnUpdate() {
  if (host->CanChase()) return host->ChangeState(host->chaseState.get());
  if (host->IsPlayerNoticedByRaycast()) return;
  host->ChangeState(host->searchState.get());
}

void Z::AttackState::OnExit() { host->SetBool(AttackHash, false); }

void Z::PlayerDiedState::OnEnter() {
  host->StopAgent();
  host->SetBool(WalkHash, false);
  host->SetBool(RunHash, false);
  host->SetBool(AttackHash, false);
}

void Z::DeathState::OnEnter() { host->Die(); }

}  // namespace Brannoc
