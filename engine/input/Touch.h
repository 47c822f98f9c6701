#pragma once
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels from the bottom-left corner.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;      // where the finger first came down
  Vector2 deltaPosition;    // movement since the previous frame
  float deltaTime = 0.0f;   // seconds since the previous change of this touch
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
