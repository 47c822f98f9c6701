/*
 * Turns touches on the stick's background into a movement vector no longer than 1 and moves the
 * knob to match. Awake publishes the instance and finds the images, and Start switches the
 * player's inputs to mobile mode. From then on KorvaneFPSInputs reads InputVector through
 * Instance, and the pointer handlers keep that vector current.
 */
#include "game/fps/JoystickInput.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER_NS(Korvane, JoystickInput) {
  using J = Korvane::JoystickInput;
  t.Field("KnobRestriction", &J::KnobRestriction)
      .Field("JoystickBackgroundImage", &J::JoystickBackgroundImage)
      .Field("KnobImage", &J::KnobImage)
      .Field("InputVector", &J::InputVector);
}

namespace Korvane {
engine::Ref<JoystickInput> JoystickInput::Instance;

void JoystickInput::Awake() {
  Instance = this;
  InputVector = engine::Vector3::zero();
  JoystickBackgroundImage = GetComponent<engine::Image>();
  // The stick's own "Knob" first: while its scene is still loading a scene-wide search finds
  // nothing, and the knob would never move.
  engine::Transform* own = transform()->Find("Knob");
  engine::GameObject* knob = own ? own->gameObject() : engine::ObjectOps::Find("Knob");
  // A knob already assigned is kept when the search finds no image, and the warning appears only
  // if there is still none.
  if (engine::Image* image = knob ? knob->GetComponent<engine::Image>() : nullptr) KnobImage = image;
  if (!KnobImage) engine::Log::Warning("JoystickInput on " + gameObject()->name + ": no image named \"Knob\"; the stick moves without one");
}

void JoystickInput::Start() {
  if (KorvaneFPSController::Instance) KorvaneFPSController::Instance->Inputs.usingMobileInputs = true;
}

// A press counts as a drag, so the stick reacts before the finger moves.
void JoystickInput::OnPointerDown(engine::PointerEventData& eventData) { OnDrag(eventData); }

void JoystickInput::OnDrag(engine::PointerEventData& eventData) {
  engine::RectTransform* area = JoystickBackgroundImage ? JoystickBackgroundImage->rectTransform() : nullptr;
  if (!area) return;
  engine::Vector2 p;
  // When the point cannot be mapped onto the background, the last vector and knob position stay as
  // they were.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position,
                                                                        eventData.pressEventCamera(), p))
    return;
  const engine::Vector2 size = area->rect().size();
  // Guards the divisions below against a background that has no size yet.
  if (size.x == 0.0f || size.y == 0.0f) return;
  p = engine::Vector2(p.x / size.x, p.y / size.y);
  // Made for a corner pivot: with (0, 0) (or exactly 1) the middle of the background reads as the
  // centre; any other pivot shifts the centre down and left, so backgrounds use (0, 0).
  const engine::Vector2 pivot = area->pivot();
  const float sx = pivot.x == 1.0f ? 1.0f : -1.0f;
  const float sy = pivot.y == 1.0f ? 1.0f : -1.0f;
  // Maps the background to -1..1. With pivot (0, 0) and width 200, local x = 100 gives 2 * 0.5 - 1
  // = 0 and x = 200 gives 1.
  InputVector = engine::Vector3(2.0f * p.x + sx, 0.0f, 2.0f * p.y + sy);
  // Limits the stick to a circle: the corner (1, 0, 1) becomes about (0.707, 0, 0.707), while
  // shorter vectors keep their length for slow movement.
  if (InputVector.magnitude() > 1.0f) InputVector = InputVector.normalized();
  // The knob follows the limited vector. With width 200 and KnobRestriction 2, full right puts it
  // 100 from its anchor, and a larger restriction shortens the travel.
  if (KnobImage && KnobImage->rectTransform())
    KnobImage->rectTransform()->SetAnchoredPosition(
        engine::Vector2(InputVector.x * size.x / KnobRestriction, InputVector.z * size.y / KnobRestriction));
}

void JoystickInput::OnPointerUp(engine::PointerEventData&) {
  // Without this reset the player would keep walking in the last direction after the finger lifts.
  InputVector = engine::Vector3::zero();
  if (KnobImage && KnobImage->rectTransform()) KnobImage->rectTransform()->SetAnchoredPosition(engine::Vector2::zero());
}

}  // namespace Korvane
