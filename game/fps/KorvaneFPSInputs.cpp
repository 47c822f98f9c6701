/*
 * Fills the player's input record once per frame, from the on-screen stick or from keys, buttons
 * and axes. HandleInputs first builds a movement vector no longer than 1 from either source. In
 * mobile mode it stops there, otherwise it goes on to poll the actions and set the cursor.
 * KorvaneFPSController calls it at the start of Update, so its state logic and the later movement
 * work with the same values.
 */
#include "game/fps/KorvaneFPSInputs.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "game/fps/CameraController.h"
#include "game/fps/JoystickInput.h"
#include "game/mission/PauseKeyScript.h"

namespace Korvane {
namespace {

// A named button when one is set, else the key.
bool Held(const std::string& button, engine::KeyCode key) {
  // A button name, when set, replaces the key completely: the key is then not polled at all.
  return button.empty() ? engine::Input::GetKey(key) : engine::Input::GetButton(button);
}

}  // namespace

void KorvaneFPSInputs::HandleInputs() {
  // The stick lies in the ground plane, so its z becomes the y of the input vector. Without a
  // stick instance the player gets no movement instead of a stale value.
  if (usingMobileInputs) {
    const engine::Vector3 stick = JoystickInput::Instance ? JoystickInput::Instance->InputVector : engine::Vector3::zero();
    inputVector = engine::Vector2(stick.x, stick.z);
  } else {
    horizontal = engine::Input::GetAxis(Horizontal);
    vertical = engine::Input::GetAxis(Vertical);
    inputVector = engine::Vector2(horizontal, vertical);
  }
  // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes about (0.707, 0.707).
  // Shorter vectors are left alone, so a half-tilted stick still moves at half speed.
  if (inputVector.sqrMagnitude() > 1.0f) inputVector = inputVector.normalized();
  // The touch buttons set the rest themselves.
  if (usingMobileInputs) return;

  // A jump is kept until movement spends it.
  if (!jumpInput)
    jumpInput = jumpButton.empty() ? engine::Input::GetKeyDown(jumpKey) : engine::Input::GetButtonDown("Jump");
  // These report a held state, true on every frame while the control is down. The jump above
  // differs: it reacts to the frame of the press and is then remembered.
  runInput = Held(runButton, runKey);
  crouchInput = Held(crouchButton, crouchKey);
  ironsightInput = Held(ironSightButton, ironSightInputKey);
  shootInput = Held(shootButton, shootKey);
  reloadInput = Held(ReloadButton, ReloadKey);
  interactionInput = Held(InteractionButton, InteractionKey);
  pauseInput = Held(PauseButton, PauseKey);
  throwItemInput = Held(ThrowItemButton, ThrowItemKey);
  zoomOutInput = Held(ZoomOutButton, ZoomOutKey);
  zoomInInput = Held(ZoomInButton, ZoomInKey);

  // The scroll wheel steps through the weapons when no key or button asks.
  nextWeaponInput = engine::Input::GetKey(NextWeaponKey) || engine::Input::GetButton(NextWeaponButton);
  if (!nextWeaponInput && !previousWeaponInput) nextWeaponInput = engine::Input::GetAxis(NextWeaponButton) != 0.0f;
  previousWeaponInput = engine::Input::GetKey(PreviousWeaponKey) || engine::Input::GetButton(PreviousWeaponButton);
  if (!nextWeaponInput && !previousWeaponInput)
    previousWeaponInput = engine::Input::GetAxis(PreviousWeaponButton) != 0.0f;

  // Here the key and the button both count, unlike in Held, where a button name shuts out the key.
  inventoryInput = engine::Input::GetKey(InventoryKey) || engine::Input::GetButton(InventoryButton);
  // The level's pause and end panels need the pointer as much as the inventory does.
  const bool pointerFree = inventoryInput || PauseKeyScript::AnyPanelUp();
  // Runs every desktop frame, after inventoryInput is refreshed. A free pointer forces false, and
  // otherwise the camera's own hideCursor setting applies, so closing a panel brings back the
  // earlier cursor behaviour without storing it.
  if (camController) camController->ToggleCursor(pointerFree ? false : camController->hideCursor);
}

// Ties each name to its member by hand, so a renamed or added field needs its line here changed as
// well.
void KorvaneFPSInputs::Reflect(engine::RecordBuilder<KorvaneFPSInputs>& b) {
  using I = KorvaneFPSInputs;
  b.Field("Horizontal", &I::Horizontal)
      .Field("Vertical", &I::Vertical)
      .Field("mouseScrollWheel", &I::mouseScrollWheel)
      .Field("horizontal", &I::horizontal)
      .Field("vertical", &I::vertical)
      .Field("inputVector", &I::inputVector)
      .Field("runInput", &I::runInput)
      .Field("jumpButton", &I::jumpButton)
      .Field("jumpKey", &I::jumpKey)
      .Field("jumpInput", &I::jumpInput)
      .Field("crouchButton", &I::crouchButton)
      .Field("crouchKey", &I::crouchKey)
      .Field("crouchInput", &I::crouchInput)
      .Field("runButton", &I::runButton)
      .Field("runKey", &I::runKey)
      .Field("shootKey", &I::shootKey)
      .Field("shootButton", &I::shootButton)
      .Field("shootInput", &I::shootInput)
      .Field("ironSightButton", &I::ironSightButton)
      .Field("ironSightInputKey", &I::ironSightInputKey)
      .Field("ironsightInput", &I::ironsightInput)
      .Field("ReloadButton", &I::ReloadButton)
      .Field("ReloadKey", &I::ReloadKey)
      .Field("reloadInput", &I::reloadInput)
      .Field("NextWeaponButton", &I::NextWeaponButton)
      .Field("NextWeaponKey", &I::NextWeaponKey)
      .Field("nextWeaponInput", &I::nextWeaponInput)
      .Field("PreviousWeaponButton", &I::PreviousWeaponButton)
      .Field("PreviousWeaponKey", &I::PreviousWeaponKey)
      .Field("previousWeaponInput", &I::previousWeaponInput)
      .Field("InventoryKey", &I::InventoryKey)
      .Field("InventoryButton", &I::InventoryButton)
      .Field("inventoryInput", &I::inventoryInput)
      .Field("InteractionKey", &I::InteractionKey)
      .Field("InteractionButton", &I::InteractionButton)
      .Field("interactionInput", &I::interactionInput)
      .Field("PauseKey", &I::PauseKey)
      .Field("PauseButton", &I::PauseButton)
      .Field("pauseInput", &I::pauseInput)
      .Field("ThrowItemKey", &I::ThrowItemKey)
      .Field("ThrowItemButton", &I::ThrowItemButton)
      .Field("throwItemInput", &I::throwItemInput)
      .Field("ZoomOutKey", &I::ZoomOutKey)
      .Field("ZoomOutButton", &I::ZoomOutButton)
      .Field("zoomOutInput", &I::zoomOutInput)
      .Field("ZoomInKey", &I::ZoomInKey)
      .Field("ZoomInButton", &I::ZoomInButton)
      .Field("zoomInInput", &I::zoomInInput)
      .Field("usingMobileInputs", &I::usingMobileInputs)
      .Field("camController", &I::camController);
}

}  // namespace Korvane
