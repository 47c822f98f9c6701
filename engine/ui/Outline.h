#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"

namespace engine {

// Draws the text on the same object a second time behind itself, shifted by effectDistance
// (canvas units) to each of the four diagonals, so it reads on any background. The backend
// draws it; headless it only carries its settings.
class Outline : public Behaviour {
  ENGINE_COMPONENT(Outline, Behaviour)

 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance{1.0f, -1.0f};
};

}  // namespace engine
