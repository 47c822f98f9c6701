#pragma once
#include "engine/object/Behaviour.h"

namespace engine {

// Sizes an object asks of the layout group above it; -1 leaves a value to its content.
class LayoutElement : public Behaviour {
  ENGINE_COMPONENT(LayoutElement, Behaviour)

 public:
  bool ignoreLayout = false;  // the group leaves this object where it is
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
