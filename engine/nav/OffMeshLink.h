#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

namespace engine {

// A hand-placed connection between two points of the navigation mesh (a jump, a ladder, a gap),
// read by the bake. Agents reach its start, then either cross on their own
// (autoTraverseOffMeshLink) or wait for game code to move them and call CompleteOffMeshLink.
class OffMeshLink : public Behaviour {
  ENGINE_COMPONENT(OffMeshLink, Behaviour)

 public:
  Ref<Transform> startTransform;
  Ref<Transform> endTransform;
  bool biDirectional = true;
  bool activated = true;  // off (or the component disabled): agents path as if it were not there
  float costOverride = -1.0f;  // negative: the area's cost
  int area = 0;
};

}  // namespace engine
