#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Routine.h"
#include "game/fps/CameraController.h"
#include "game/fps/KorvaneFPSInputs.h"
#include "game/fps/Locomotion.h"
#include "game/fps/PlayerHealth.h"

namespace Korvane {

// The first-person player: reads its inputs, works out the movement state each frame, moves the
// capsule late in the frame relative to the camera, and owns health and the death sequence.
class KorvaneFPSController : public engine::Behaviour {
  ENGINE_COMPONENT(KorvaneFPSController, engine::Behaviour)

 public:
  static engine::Ref<KorvaneFPSController> Instance;

  KorvaneFPSInputs Inputs;
  Korvane::Locomotion Locomotion;
  PlayerHealth Health;
  bool lockMovement = false;
  engine::Ref<CameraController> camController;
  engine::Ref<engine::Camera> _camera;
  engine::Vector3 moveDir;  // metres per second; y carries jump and gravity
  bool wasGrounded = false;
  bool Walking = true;
  bool Jumping = false;
  float fallTimer = 0.0f;
  engine::Ref<engine::CharacterController> charController;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void HealthkitPickup(int amount);
  void TakeDamageEffect();
  void Die();

 private:
  void UpdateState();
  void Move();
  void DropWeapon();
  engine::Routine FootSteps();
};

}  // namespace Korvane
