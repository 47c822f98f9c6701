/*
 * Sends the agent from waypoint to waypoint while the manager is in the Patrolling state. Each Run
 * first keeps an existing path moving, then returns early if the zombie is still travelling, and
 * otherwise either sets the next destination or adds to the delay timer shared with the idle code.
 */
#include "game/enemies/ZombiePatrolBehaviour.h"

#include "engine/nav/NavMeshPath.h"
#include "game/enemies/DravikZombieStateManager.h"

namespace Dravik {

void ZombiePatrolBehaviour::Reflect(engine::RecordBuilder<ZombiePatrolBehaviour>& b) {
  using P = ZombiePatrolBehaviour;
  b.Field("PatrolPath", &P::PatrolPath)
      .Field("PatrolAnimation", &P::PatrolAnimation)
      .Field("PatrolDelay", &P::PatrolDelay)
      .Field("resetPath", &P::resetPath)
      .Field("currentWaypoint", &P::currentWaypoint)
      .Field("nextWaypoint", &P::nextWaypoint);
}

void ZombiePatrolBehaviour::Init(DravikZombieStateManager& zombie) { zombie_ = &zombie; }

void ZombiePatrolBehaviour::Run(float dt) {
  DravikZombieStateManager& z = *zombie_;
  engine::NavMeshAgent* agent = z.Locomotion.DravikAgent.Get();
  const WaypointsPath* path = PatrolPath.Get();
  if (z.currentZombieState != ZombieStates::Patrolling || !agent || !path || path->waypoints.empty()) return;

  if (agent->hasPath()) {
    agent->Resume();
    z.Locomotion.TurnOrWalk(z.Locomotion.PatrolAngleThreshold, PatrolAnimation, dt);
  }
  const bool onTheWay = agent->remainingDistance() > agent->stoppingDistance &&
                        agent->pathStatus() == engine::NavMeshPathStatus::PathComplete && !agent->isPathStale();
  if (onTheWay && !resetPath) return;
  // Catches an agent that still wants to move although the test above no longer counts it as on
  // the way. resetPath bypasses both tests and the delay.
  if (agent->hasPath() && agent->desiredVelocity().sqrMagnitude() > 0.0f && !resetPath) return;

  if (z._globalDelayTimer >= PatrolDelay || resetPath) {
    const int count = static_cast<int>(path->waypoints.size());
    if (nextWaypoint < 0 || nextWaypoint >= count) nextWaypoint = 0;  // the path shrank
    if (const engine::Transform* point = path->waypoints[static_cast<size_t>(nextWaypoint)].Get())
      agent->SetDestination(point->position());
    // The indices advance even when the waypoint reference is empty, so the patrol does not stick
    // on it. With 3 waypoints, heading for index 2 sets nextWaypoint back to 0.
    currentWaypoint = nextWaypoint;
    nextWaypoint = nextWaypoint + 1 < count ? nextWaypoint + 1 : 0;
    resetPath = false;
  } else {
    z._globalDelayTimer += dt;
  }
}

}  // namespace Dravik
