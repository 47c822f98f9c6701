#pragma once
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

// Game-facing input of the current runtime (see InputSystem for when state changes). Screen
// positions are pixels from the bottom-left corner. Without a runtime everything reads as idle.
struct Input {
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(const std::string& keyName);  // "space", "w", "left shift"
  static bool GetKeyDown(const std::string& keyName);
  static bool GetKeyUp(const std::string& keyName);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool mousePresent();
  // Named axes and buttons of content/input.json ("Horizontal", "Mouse X", "Jump", ...).
  static float GetAxis(const std::string& axisName);
  static float GetAxisRaw(const std::string& axisName);
  static bool GetButton(const std::string& buttonName);
  static bool GetButtonDown(const std::string& buttonName);
  static bool GetButtonUp(const std::string& buttonName);
  static bool anyKey();      // a key or mouse button is held
  static bool anyKeyDown();  // one went down this frame
  static int touchCount();
  static Touch GetTouch(int index);  // out of range: logs and gives an idle touch
  static std::vector<Touch> touches();
  static bool touchSupported();
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool value);
  static void ResetInputAxes();
};

}  // namespace engine
