#pragma once
#include "engine/reflect/FieldTraits.h"
#include "engine/input/InputSystem.h"

namespace engine {

// Pointer lock and visibility; the desktop backend applies them to the window.
struct Cursor {
  static CursorLockMode lockState();
  static void SetLockState(CursorLockMode mode);
  static bool visible();
  static void SetVisible(bool value);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CursorLockMode, {"None", 0}, {"Locked", 1}, {"Confined", 2})
