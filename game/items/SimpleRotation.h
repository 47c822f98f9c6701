#pragma once
#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

// Spins its object about the world up axis, a fixed step every frame (pickups, decorations).
class SimpleRotation : public engine::Behaviour {
  ENGINE_COMPONENT(SimpleRotation, engine::Behaviour)

 public:
  float rotationSpeed = 3.0f;  // degrees per frame

  void Start() override;

 private:
  engine::Routine Spin();
};

}  // namespace Korvane
