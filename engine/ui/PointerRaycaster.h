#pragma once
#include <vector>

#include "engine/ui/PointerEventData.h"

namespace engine {

// A source of pointer targets besides the canvases' graphics, for example objects in the world
// found by a ray from the camera (a physics module adds one). Its hits count as lying behind
// every canvas graphic, in the order it gives them.
class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  virtual void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) = 0;
};

}  // namespace engine
