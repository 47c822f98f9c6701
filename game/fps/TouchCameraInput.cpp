/*
 * Turns the movement of one finger outside the left third of the screen into a look vector,
 * recomputed on each Update.
 */
#include "game/fps/TouchCameraInput.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER_NS(Korvane, TouchCameraInput) { t.Field("InputVector", &Korvane::TouchCameraInput::InputVector); }

namespace Korvane {
engine::Ref<TouchCameraInput> TouchCameraInput::Instance;

void TouchCameraInput::Awake() { Instance = this; }

void TouchCameraInput::Start() {
  if (KorvaneFPSController::Instance) KorvaneFPSController::Instance->Inputs.usingMobileInputs = true;
}

void TouchCameraInput::Update() {
  // Cleared first, so the view stops turning once no finger qualifies.
  InputVector = engine::Vector3::zero();
  const int count = engine::Input::touchCount();
  if (count == 0) return;
  // Integer division on purpose: the split is a whole pixel.
  const float split = static_cast<float>(engine::Screen::width() / 3);
  engine::Touch touch = engine::Input::GetTouch(0);
  // With a width of 1000 the split is 333: a touch at 333 belongs to the stick, one at 334 looks.
  // When the first finger is on the stick, the second is tried.
  if (touch.position.x <= split) {
    if (count < 2) return;
    touch = engine::Input::GetTouch(1);
    if (touch.position.x <= split) return;
  }
  // The axes swap, because vertical movement drives pitch in x.
  InputVector = engine::Vector3(touch.deltaPosition.y, touch.deltaPosition.x, 0.0f);
}

}  // namespace Korvane
