/*
 * Turns the pilot's requests into injected input events: held_ decides whether a press or release
 * is sent, and taps_ counts down to a release through the same Hold.
 */
#include "app/PilotInput.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"

namespace app {

namespace {
constexpr int kMouseKeys = 7;  // Mouse0 .. Mouse6

// Relies on consecutive mouse key codes: Mouse2 gives 2, and anything outside the range gives -1,
// which Hold sends as a key event.
int MouseButtonOf(engine::KeyCode key) {
  const int i = static_cast<int>(key) - static_cast<int>(engine::KeyCode::Mouse0);
  return i >= 0 && i < kMouseKeys ? i : -1;
}
}  // namespace

void PilotInput::Hold(engine::KeyCode key, bool down) {
  if (Held(key) == down) return;
  held_[key] = down;
  // Buttons go as mouse events and keys as key events, as the desktop backend sends them.
  const int button = MouseButtonOf(key);
  engine::InputSystem::Get().Inject(button >= 0 ? engine::InputEvent::Mouse(button, down)
                                                : engine::InputEvent::Key(key, down));
}

bool PilotInput::Held(engine::KeyCode key) const {
  auto it = held_.find(key);
  return it != held_.end() && it->second;
}

void PilotInput::Tap(engine::KeyCode key) {
  if (Held(key)) return;
  Hold(key, true);
  taps_[key] = kTapFrames;
}

void PilotInput::PointAt(engine::Vector2 screen) {
  engine::InputSystem::Get().Inject(engine::InputEvent::MoveTo(screen));
}

void PilotInput::Look(engine::Vector2 delta) {
  if (delta.x == 0.0f && delta.y == 0.0f) return;
  engine::InputSystem::Get().Inject(engine::InputEvent::MoveBy(delta));
}

void PilotInput::EndFrame() {
  for (auto it = taps_.begin(); it != taps_.end();) {
    // A fresh tap counts 3, 2, 1, 0, so the fourth call releases it.
    if (--it->second <= 0) {
      Hold(it->first, false);
      it = taps_.erase(it);
    } else {
      ++it;
    }
  }
}

void PilotInput::ReleaseAll() {
  // Hold writes to held_ here, but only to an existing entry, so the iteration stays valid.
  for (auto& [key, down] : held_)
    if (down) Hold(key, false);
  // A leftover count would cut short a later press of the same key.
  taps_.clear();
}

}  // namespace app
