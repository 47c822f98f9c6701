/*
 * Lets a touch button act on the player's input record as a key would. Start takes the player and
 * marks the record as driven by mobile inputs. Pointer events then find the bool for this button's
 * kind through Target and write it, and Show paints the image from that same bool every frame. The
 * button keeps no pressed state of its own, so other code may change the bool and the picture
 * follows.
 */
#include "game/fps/ButtonInput.h"

#include "engine/reflect/Reflect.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER_NS(Korvane, ButtonInput) {
  t.Field("_ButtonType", &Korvane::ButtonInput::_ButtonType).Field("buttonImage", &Korvane::ButtonInput::buttonImage);
}

namespace Korvane {

// Toggle kinds ignore the release: for Crouch the first press gives true, letting go leaves it,
// and the second press gives false.
bool ButtonInput::IsToggle(ButtonType type) {
  switch (type) {
    case ButtonType::Run:
    case ButtonType::Crouch:
    case ButtonType::Ironsight:
    case ButtonType::Inventory: return true;
    default: return false;
  }
}

KorvaneFPSInputs* ButtonInput::_Inputs() const { return _player ? &_player->Inputs : nullptr; }

// Points straight into the player's Inputs, so it is looked up again on each use rather than
// stored. A kind outside the enum also gives null, and the callers then write nothing.
bool* ButtonInput::Target() const {
  KorvaneFPSInputs* in = _Inputs();
  if (!in) return nullptr;
  switch (_ButtonType) {
    case ButtonType::Run: return &in->runInput;
    case ButtonType::Crouch: return &in->crouchInput;
    case ButtonType::Jump: return &in->jumpInput;
    case ButtonType::Shoot: return &in->shootInput;
    case ButtonType::Reload: return &in->reloadInput;
    case ButtonType::Ironsight: return &in->ironsightInput;
    case ButtonType::Inventory: return &in->inventoryInput;
    case ButtonType::PreviousWeapon: return &in->previousWeaponInput;
    case ButtonType::NextWeapon: return &in->nextWeaponInput;
    case ButtonType::ZoomIn: return &in->zoomInInput;
    case ButtonType::ZoomOut: return &in->zoomOutInput;
    case ButtonType::ThrowGrenade: return &in->throwItemInput;
  }
  return nullptr;
}

void ButtonInput::Start() {
  _player = KorvaneFPSController::Instance;
  // This also moves CameraController over to touch look, which does not depend on the pointer
  // lock.
  if (KorvaneFPSInputs* in = _Inputs()) in->usingMobileInputs = true;
  if (!buttonImage) buttonImage = GetComponent<engine::Image>();
  Show();
}

// Movement spends a jump and the weapons clear some inputs, so the brightness follows the bool.
void ButtonInput::Update() { Show(); }

void ButtonInput::OnPointerDown(engine::PointerEventData&) {
  bool* target = Target();
  if (!target) return;
  *target = IsToggle(_ButtonType) ? !*target : true;
  Show();
}

void ButtonInput::OnPointerUp(engine::PointerEventData&) {
  bool* target = Target();
  if (!target) return;
  if (!IsToggle(_ButtonType)) *target = false;
  Show();
}

void ButtonInput::Show() {
  if (!buttonImage) return;
  const bool* target = Target();
  buttonImage->color = engine::Color(1.0f, 1.0f, 1.0f, target && *target ? 1.0f : 0.5f);
}

}  // namespace Korvane
