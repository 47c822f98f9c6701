#pragma once
#include "engine/object/Behaviour.h"

namespace game {

// Free flight for looking around a scene: WASD to move, E and Q up and down, Shift for speed,
// mouse look while the right button is held or the cursor is locked (L locks, Escape frees).
class FlyCamera : public engine::Behaviour {
  ENGINE_COMPONENT(FlyCamera, engine::Behaviour)

 public:
  float moveSpeed = 5.0f;    // metres a second
  float fastFactor = 3.0f;   // with Shift held
  float lookSpeed = 0.2f;    // degrees a pixel of mouse movement

  void Start() override;
  void Update() override;
  void ResetView();  // back where the camera started

 private:
  engine::Vector3 startPosition_;
  float startYaw_ = 0.0f, startPitch_ = 0.0f;
  float yaw_ = 0.0f, pitch_ = 0.0f;
};

}  // namespace game
