#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

namespace Dravik {

// The points a zombie patrols, in order.
class WaypointsPath : public engine::Behaviour {
  ENGINE_COMPONENT(WaypointsPath, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Transform>> waypoints;
};

}  // namespace Dravik
