#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

// Complete: reaches the destination. Partial: ends at the reachable point nearest to it.
// Invalid: no path (no mesh under the start, or no mesh near the destination).
enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A string-pulled path: the corners from start to end.
class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  float Length() const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::NavMeshPathStatus, {"PathComplete", 0}, {"PathPartial", 1}, {"PathInvalid", 2})
