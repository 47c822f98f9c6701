/*
 * Walks an AI around its waypoints in a loop with a pause at each. Run sends the agent on a leg,
 * and on arrival zeroes the shared _globalDelayTimer, which makes IdentifyStates choose Idle; when
 * the idle code has run that clock past PatrolDelay, Patrol returns and the next leg starts. For a
 * companion only the walking part is used, since FollowPlayer sets the destination.
 */
#include "game/enemies/ShooterAIPatrolBehaviour.h"

#include "engine/nav/NavMeshPath.h"
#include "game/enemies/ShooterAIStateManager.h"

namespace Korvane {

void ShooterAIPatrolBehaviour::Reflect(engine::RecordBuilder<ShooterAIPatrolBehaviour>& b) {
  using P = ShooterAIPatrolBehaviour;
  b.Field("PatrolPath", &P::PatrolPath)
      .Field("PatrolAnimation", &P::PatrolAnimation)
      .Field("PatrolDelay", &P::PatrolDelay)
      .Field("resetPath", &P::resetPath)
      .Field("currentWaypoint", &P::currentWaypoint)
      .Field("nextWaypoint", &P::nextWaypoint);
}

void ShooterAIPatrolBehaviour::Init(ShooterAIStateManager& ai) {
  ai_ = &ai;
  if (engine::NavMeshAgent* agent = ai._shooterAIAgent.Get()) agent->stoppingDistance = kStoppingDistance;
}

void ShooterAIPatrolBehaviour::Walk(float dt) {
  ShooterAIStateManager& ai = *ai_;
  engine::NavMeshAgent* agent = ai._shooterAIAgent.Get();
  if (!agent || !agent->hasPath()) return;
  // The idle code stops the agent on every step, so it must be resumed before it can move again.
  agent->Resume();
  ai.BlendWalk(PatrolAnimation, ShooterAIStateManager::kBlendRate, dt);
}

bool ShooterAIPatrolBehaviour::NearCurrentWaypoint() const {
  const engine::NavMeshAgent* agent = ai_->_shooterAIAgent.Get();
  if (!agent || currentWaypoint < 0 || currentWaypoint >= static_cast<int>(PatrolPath.size())) return false;
  const engine::Transform* point = PatrolPath[static_cast<size_t>(currentWaypoint)].Get();
  if (!point) return false;
  engine::Vector3 d = point->position() - ai_->transform()->position();
  // Height is ignored, so a waypoint marker may float: an offset of (0.6, 2, 0.6) is about 0.85
  // away and counts as reached at a stopping distance of 1.
  d.y = 0.0f;
  return d.magnitude() <= agent->stoppingDistance;
}

void ShooterAIPatrolBehaviour::Run(float dt) {
  ShooterAIStateManager& ai = *ai_;
  if (ai.currentShooterState != ShooterAIStates::Patrol) return;
  engine::NavMeshAgent* agent = ai._shooterAIAgent.Get();
  if (ai._AIType == AIType::Companion) {
    PatrolPath.clear();  // a companion only walks to the player
    Walk(dt);
    return;
  }
  if (PatrolPath.empty() || !agent) return;
  Walk(dt);

  const bool onTheWay = agent->remainingDistance() > agent->stoppingDistance &&
                        agent->pathStatus() == engine::NavMeshPathStatus::PathComplete && !agent->isPathStale();
  // Covers an agent still following a partial or stale path, which the test above does not count
  // as on the way.
  const bool moving = agent->hasPath() && agent->desiredVelocity().sqrMagnitude() > 0.0f;
  if ((onTheWay || moving) && !resetPath) return;
  // Arrived: the idle time starts again, so the next choice is to stand there PatrolDelay seconds.
  if (onLeg_ && !resetPath && NearCurrentWaypoint()) {
    ai._globalDelayTimer = 0.0f;
    // Cleared so that, after the pause, standing at the same waypoint is not taken for a new
    // arrival, which would restart the clock again and again.
    onLeg_ = false;
    return;
  }
  if (ai._globalDelayTimer < PatrolDelay && !resetPath) return;
  const int count = static_cast<int>(PatrolPath.size());
  if (nextWaypoint < 0 || nextWaypoint >= count) nextWaypoint = 0;  // the path shrank
  currentWaypoint = nextWaypoint;
  const engine::Transform* point = PatrolPath[static_cast<size_t>(currentWaypoint)].Get();
  if (!point) return;
  agent->SetDestination(point->position());
  onLeg_ = true;
  resetPath = false;
  // Wraps at the end: three waypoints are visited as 0, 1, 2, 0.
  nextWaypoint = nextWaypoint + 1 < count ? nextWaypoint + 1 : 0;
}

}  // namespace Korvane
