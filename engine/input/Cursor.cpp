/*
 * Reads and writes the pointer state kept in the current input system; without one, reads give an
 * unlocked, visible cursor and writes are dropped.
 */
#include "engine/input/Cursor.h"

namespace engine {

CursorLockMode Cursor::lockState() {
  InputSystem* s = InputSystem::Find();
  return s ? s->lockState : CursorLockMode::None;
}
void Cursor::SetLockState(CursorLockMode mode) {
  if (InputSystem* s = InputSystem::Find()) s->lockState = mode;
}
bool Cursor::visible() {
  InputSystem* s = InputSystem::Find();
  return !s || s->cursorVisible;
}
void Cursor::SetVisible(bool value) {
  if (InputSystem* s = InputSystem::Find()) s->cursorVisible = value;
}

}  // namespace engine
