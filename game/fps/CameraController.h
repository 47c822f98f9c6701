#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Routine.h"
#include "game/fps/UniversalBob.h"

namespace Korvane {

// The look rig: turns look input into yaw and pitch within limits, smooths them, and bobs the
// rig with the player's movement.
class CameraController : public engine::Behaviour {
  ENGINE_COMPONENT(CameraController, engine::Behaviour)

 public:
  bool hideCursor = true;
  float lookSensitivity = 5.0f;
  float lookSmoth = 0.1f;
  engine::Ref<engine::Camera> weaponCamera;
  engine::Vector2 MinMaxAngle{65.0f, -65.0f};  // pitch clamp [x, y]; scenes set an ordered pair
  UniversalBob _cameraHeadBob;
  float yRot = 0.0f;
  float xRot = 0.0f;
  float currentYRot = 0.0f;
  float currentXRot = 0.0f;
  float yRotVelocity = 0.0f;
  float xRotVelocity = 0.0f;
  engine::Vector3 camPos;
  engine::Ref<engine::CharacterController> charController;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // hide: lock the pointer and hide it; else free and show it.
  void ToggleCursor(bool hide);
  // Kicks the view by a random angle of up to shakeAmount degrees each frame while the duration,
  // reduced by frame time x decreaseFactor, lasts.
  engine::Routine ShakeCamera(float shakeDuration, float shakeAmount, float decreaseFactor);

 private:
  void HeadBob();
  // Whether look input turns the view now: time runs, and a rig that locks the pointer has it
  // locked (a free pointer is reaching for a button).
  bool LookLive() const;

  bool lookWasLive_ = false;  // at the end of the last frame, when this frame's input was made
};

}  // namespace Korvane
