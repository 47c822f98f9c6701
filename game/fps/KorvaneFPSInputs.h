/*
 * Holds the player's bindings next to the values read from them. Most actions pair a button name
 * and a key with a bool that HandleInputs refreshes on the desktop. The controller owns one such
 * record, calls HandleInputs every frame and then reads the results.
 */
#pragma once
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// A forward declaration is enough for the reference below; the source file includes the full class
// to call it.
class CameraController;

// What the player asks for this frame. The desktop reads keys, buttons and axes here; the touch
// controls write the bools themselves. Consumers only read the bools.
struct KorvaneFPSInputs {
  std::string Horizontal = "Horizontal";
  std::string Vertical = "Vertical";
  std::string mouseScrollWheel = "Mouse ScrollWheel";
  float horizontal = 0.0f;
  float vertical = 0.0f;
  // x is strafe and y is forward, with a length of at most 1 after HandleInputs.
  engine::Vector2 inputVector;
  bool runInput = false;
  std::string jumpButton;
  engine::KeyCode jumpKey = engine::KeyCode::None;
  // Stays true until a grounded Move clears it, so it is a pending request and not the state of
  // the key.
  bool jumpInput = false;
  std::string crouchButton;
  engine::KeyCode crouchKey = engine::KeyCode::None;
  bool crouchInput = false;
  std::string runButton;
  engine::KeyCode runKey = engine::KeyCode::None;
  engine::KeyCode shootKey = engine::KeyCode::Mouse0;
  std::string shootButton;
  bool shootInput = false;
  std::string ironSightButton = "Ironsight";
  // Polled only while ironSightButton is empty, because a button name takes precedence.
  engine::KeyCode ironSightInputKey = engine::KeyCode::Mouse1;
  bool ironsightInput = false;
  std::string ReloadButton = "Reload";
  engine::KeyCode ReloadKey = engine::KeyCode::None;
  bool reloadInput = false;
  std::string NextWeaponButton = "NextWeapon";
  engine::KeyCode NextWeaponKey = engine::KeyCode::None;
  bool nextWeaponInput = false;
  std::string PreviousWeaponButton = "PreviousWeapon";
  engine::KeyCode PreviousWeaponKey = engine::KeyCode::None;
  bool previousWeaponInput = false;
  engine::KeyCode InventoryKey = engine::KeyCode::None;
  std::string InventoryButton = "Inventory";
  bool inventoryInput = false;
  engine::KeyCode InteractionKey = engine::KeyCode::None;
  std::string InteractionButton = "Interaction";
  bool interactionInput = false;
  engine::KeyCode PauseKey = engine::KeyCode::None;
  std::string PauseButton = "Pause";
  bool pauseInput = false;
  engine::KeyCode ThrowItemKey = engine::KeyCode::None;
  std::string ThrowItemButton = "ThrowItem";
  bool throwItemInput = false;
  engine::KeyCode ZoomOutKey = engine::KeyCode::KeypadMinus;
  std::string ZoomOutButton;
  bool zoomOutInput = false;
  engine::KeyCode ZoomInKey = engine::KeyCode::KeypadPlus;
  std::string ZoomInButton;
  bool zoomInInput = false;
  // Set by JoystickInput::Start. While true, HandleInputs updates only inputVector and leaves the
  // bools and the cursor alone.
  bool usingMobileInputs = false;
  engine::Ref<CameraController> camController;

  void HandleInputs();

  static void Reflect(engine::RecordBuilder<KorvaneFPSInputs>& b);
};

}  // namespace Korvane
