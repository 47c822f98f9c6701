#pragma once
#include "engine/reflect/FieldTraits.h"
#include "game/enemies/WaypointsPath.h"

namespace Dravik {

class DravikZombieStateManager;

// Walking the waypoint path in order, pausing PatrolDelay at each point.
struct ZombiePatrolBehaviour {
  engine::Ref<WaypointsPath> PatrolPath;
  float PatrolAnimation = 0.0f;  // walk blend while patrolling
  float PatrolDelay = 0.0f;      // idle seconds before the patrol goes on
  bool resetPath = false;        // head for the next waypoint at once
  int currentWaypoint = 0;
  int nextWaypoint = 0;

  void Init(DravikZombieStateManager& zombie);
  void Run(float dt);

  static void Reflect(engine::RecordBuilder<ZombiePatrolBehaviour>& b);

 private:
  DravikZombieStateManager* zombie_ = nullptr;
};

}  // namespace Dravik
