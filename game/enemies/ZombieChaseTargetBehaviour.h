#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"

namespace Dravik {

class DravikZombieStateManager;

// What the zombie chases: the best target seen or heard, or the marker left where the player was
// last seen.
struct ZombieChaseTargetBehaviour {
  static constexpr int kMarkerLayer = 11;

  std::string currentChasingTargetTag;
  engine::Ref<engine::Transform> targetPosition;
  float chaseAnimation = 2.0f;  // walk blend while chasing
  bool useHeadTrack = true;
  engine::Ref<engine::GameObject> lastPlayerPosition;  // the "Last Known Position" marker

  void Init(DravikZombieStateManager& zombie);
  // Takes t as the target when nothing is chased yet, or when t's priority is strictly higher.
  void CanChaseThisTarget(engine::Transform* t);
  // The player went out of sight: chase the place where they were instead.
  void SetLastPlayerPositionVector(engine::Transform* t);
  void ClearTarget();
  void Run(float dt);

  static void Reflect(engine::RecordBuilder<ZombieChaseTargetBehaviour>& b);

 private:
  void Take(engine::Transform* t);
  void CreateMarker();

  DravikZombieStateManager* zombie_ = nullptr;
  engine::Vector3 requested_;  // the goal last given to the agent
};

}  // namespace Dravik
