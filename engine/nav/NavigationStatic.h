#pragma once
#include "engine/object/Behaviour.h"

namespace engine {

// Marks an object's colliders as navigation geometry: the navigation bake reads the enabled,
// non-trigger colliders of this object (and of its children when includeChildren is set) while
// it is active. `area` is the navigation area of what it contributes (0 Walkable; 1 Not
// Walkable cuts it out of the mesh; 2 Jump; others user areas).
class NavigationStatic : public Behaviour {
  ENGINE_COMPONENT(NavigationStatic, Behaviour)

 public:
  int area = 0;
  bool includeChildren = true;
};

}  // namespace engine
