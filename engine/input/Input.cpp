/*
 * Answers the game's input questions by looking up the current input system on every call and
 * handing the question on, so no input state is kept here. Key names and mouse button numbers are
 * first turned into key codes, and both then take the same path as a plain key query. When no
 * input system is found, queries give idle values and setters do nothing.
 */
#include "engine/input/Input.h"

#include <unordered_set>

#include "engine/input/InputSystem.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {
bool NamedKey(const std::string& name, KeyCode& key) {
  if (ParseKeyCode(name, key)) return true;
  // Remembers names for the life of the process, so a misspelt name asked for on 600 frames in a
  // row is logged once, not 600 times.
  static std::unordered_set<std::string> reported;
  if (reported.insert(name).second) Log::Error("Input key named \"" + name + "\" is unknown");
  return false;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
  InputSystem* s = InputSystem::Find();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = InputSystem::Find();
  return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  InputSystem* s = InputSystem::Find();
  return s && s->GetKeyUp(key);
}
bool Input::GetKey(const std::string& keyName) {
  KeyCode k;
  // The name is resolved before any input system is looked up, so a bad name is logged even when
  // there is none. The && keeps k from being used when no key was found.
  return NamedKey(keyName, k) && GetKey(k);
}
bool Input::GetKeyDown(const std::string& keyName) {
  KeyCode k;
  return NamedKey(keyName, k) && GetKeyDown(k);
}
bool Input::GetKeyUp(const std::string& keyName) {
  KeyCode k;
  return NamedKey(keyName, k) && GetKeyUp(k);
}
// The range test comes first, so -1 or 7 reads as not pressed, without a log line, and never
// reaches MouseButtonKey.
bool Input::GetMouseButton(int button) { return button >= 0 && button <= 6 && GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button <= 6 && GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button <= 6 && GetKeyUp(MouseButtonKey(button)); }

Vector3 Input::mousePosition() {
  InputSystem* s = InputSystem::Find();
  if (!s) return {};
  Vector2 p = s->mousePosition();
  return {p.x, p.y, 0.0f};
}
Vector2 Input::mouseScrollDelta() {
  InputSystem* s = InputSystem::Find();
  return s ? s->mouseScrollDelta() : Vector2();
}
bool Input::mousePresent() {
  InputSystem* s = InputSystem::Find();
  return s && s->mousePresent;
}
float Input::GetAxis(const std::string& axisName) {
  InputSystem* s = InputSystem::Find();
  return s ? s->GetAxis(axisName) : 0.0f;
}
float Input::GetAxisRaw(const std::string& axisName) {
  InputSystem* s = InputSystem::Find();
  return s ? s->GetAxisRaw(axisName) : 0.0f;
}
bool Input::GetButton(const std::string& buttonName) {
  InputSystem* s = InputSystem::Find();
  return s && s->GetButton(buttonName, InputSystem::Edge::Held);
}
bool Input::GetButtonDown(const std::string& buttonName) {
  InputSystem* s = InputSystem::Find();
  return s && s->GetButton(buttonName, InputSystem::Edge::Down);
}
bool Input::GetButtonUp(const std::string& buttonName) {
  InputSystem* s = InputSystem::Find();
  return s && s->GetButton(buttonName, InputSystem::Edge::Up);
}
bool Input::anyKey() {
  InputSystem* s = InputSystem::Find();
  return s && s->anyKey();
}
bool Input::anyKeyDown() {
  InputSystem* s = InputSystem::Find();
  return s && s->anyKeyDown();
}
int Input::touchCount() {
  InputSystem* s = InputSystem::Find();
  return s ? static_cast<int>(s->touches().size()) : 0;
}
Touch Input::GetTouch(int index) {
  InputSystem* s = InputSystem::Find();
  // s is tested first because the size call needs it; with no input system every index is out of
  // range, even 0.
  if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
               std::to_string(s ? s->touches().size() : 0) + " touches)");
    Touch idle;
    // Marks the touch as ended, so code that switches on the phase does not take it for a live
    // finger.
    idle.phase = TouchPhase::Canceled;
    return idle;
  }
  return s->touches()[static_cast<size_t>(index)];
}
std::vector<Touch> Input::touches() {
  InputSystem* s = InputSystem::Find();
  // Returned by value, so the caller's list stays as it was when the system's touches change
  // later.
  return s ? s->touches() : std::vector<Touch>();
}
bool Input::touchSupported() {
  InputSystem* s = InputSystem::Find();
  return s && s->touchSupported;
}
bool Input::simulateMouseWithTouches() {
  InputSystem* s = InputSystem::Find();
  return s && s->simulateMouseWithTouches;
}
void Input::SetSimulateMouseWithTouches(bool value) {
  // With no input system the value is dropped, not kept for one created later.
  if (InputSystem* s = InputSystem::Find()) s->simulateMouseWithTouches = value;
}
void Input::ResetInputAxes() {
  if (InputSystem* s = InputSystem::Find()) s->ResetInputAxes();
}

}  // namespace engine
