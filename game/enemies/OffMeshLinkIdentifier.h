#pragma once
#include <string>

#include "engine/object/Behaviour.h"

namespace Dravik {

// Names the animator bools a zombie sets while it crosses this off-mesh link, one for each
// direction.
class OffMeshLinkIdentifier : public engine::Behaviour {
  ENGINE_COMPONENT(OffMeshLinkIdentifier, engine::Behaviour)

 public:
  std::string startBoolName;  // crossing from the link's start
  std::string endBoolName;    // crossing from its far end
};

}  // namespace Dravik
