#pragma once
#include <vector>

#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

class ShooterAIStateManager;

// Walking the waypoints in order and waiting PatrolDelay at each; a companion walks to the player
// instead.
struct ShooterAIPatrolBehaviour {
  static constexpr float kStoppingDistance = 1.0f;

  std::vector<engine::Ref<engine::Transform>> PatrolPath;
  float PatrolAnimation = 1.0f;  // walk blend while patrolling
  float PatrolDelay = 3.0f;      // seconds of waiting at each waypoint
  bool resetPath = false;        // head for the next waypoint at once
  int currentWaypoint = 0;
  int nextWaypoint = 0;

  void Init(ShooterAIStateManager& ai);
  void Run(float dt);

  static void Reflect(engine::RecordBuilder<ShooterAIPatrolBehaviour>& b);

 private:
  void Walk(float dt);
  bool NearCurrentWaypoint() const;

  ShooterAIStateManager* ai_ = nullptr;
  bool onLeg_ = false;  // a waypoint was given and not yet reached
};

}  // namespace Korvane
