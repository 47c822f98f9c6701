#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// Result of a navigation-mesh query: the point found, the mesh's (or the wall's) normal there,
// how far it is from the query point and the area mask of its polygon.
struct NavMeshHit {
  Vector3 position;
  Vector3 normal;
  float distance = 0.0f;
  int mask = 0;
  bool hit = false;
};

}  // namespace engine
