#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

class ShooterAIStateManager;

// What the AI walks after: a target it saw or heard, or the marker left where the player was
// last seen.
struct ShooterAIChaseBehaviour {
  static constexpr int kMarkerLayer = 11;

  std::string currentChasingTargetTag;
  engine::Ref<engine::Transform> targetPosition;
  float chaseAnimation = 2.0f;  // walk blend while chasing
  bool useHeadTrack = true;
  engine::Ref<engine::GameObject> lastPlayerPosition;  // the "Last Known Position" marker

  void Init(ShooterAIStateManager& ai);
  void CreateMarker();
  void CanChaseThisTarget(engine::Transform* t);
  // The player went out of sight: chase the place where they were instead.
  void SetLastPlayerPositionVector(engine::Transform* t);
  void ClearTarget();
  void Run(float dt);

  static void Reflect(engine::RecordBuilder<ShooterAIChaseBehaviour>& b);

 private:
  ShooterAIStateManager* ai_ = nullptr;
  engine::Vector3 requested_;  // the goal last given to the agent (its destination is on the mesh)
  bool hasRequest_ = false;
};

}  // namespace Korvane
