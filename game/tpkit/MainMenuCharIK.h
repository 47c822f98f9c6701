#pragma once

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerRaycaster.h"

namespace Korvane {

// The menu's posing character. A drag on it (mouse or finger) turns it about the world up axis;
// two seconds after the pointer lets go it turns back. It looks at the camera while it faces
// about the way it was placed, and its left hand holds LeftHandIK.
// The character is found under the pointer by a ray from the main camera against its colliders,
// so it needs one.
class MainMenuCharIK : public engine::Behaviour,
                       public engine::PointerRaycaster,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler {
  ENGINE_COMPONENT(MainMenuCharIK, engine::Behaviour)

 public:
  ~MainMenuCharIK() override;

  engine::Ref<engine::Transform> LeftHandIK;
  float degreesPerSecond = 90.0f;
  bool enableIK = false;
  engine::Ref<engine::Animator> anim;
  bool canRotate = false;
  engine::Quaternion _rot;
  float mainRotationDelta = 0.0f;
  float LookatWeight = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnAnimatorIK(int layerIndex) override;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void Raycast(engine::Vector2 screenPoint, std::vector<engine::RaycastResult>& results) override;

  void RotateBackToOriginal();

 private:
  engine::Routine RotateBack();
  bool registered_ = false;
};

}  // namespace Korvane
