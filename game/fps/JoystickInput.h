#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace Korvane {

// The on-screen movement stick, on its background image; the knob is the image named "Knob".
class JoystickInput : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler {
  ENGINE_COMPONENT(JoystickInput, engine::Behaviour)

 public:
  static engine::Ref<JoystickInput> Instance;

  float KnobRestriction = 2.0f;
  engine::Ref<engine::Image> JoystickBackgroundImage;
  engine::Ref<engine::Image> KnobImage;
  engine::Vector3 InputVector;  // x strafe, z forward, y always 0

  void Awake() override;
  void Start() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace Korvane
