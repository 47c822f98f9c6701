#pragma once
#include <map>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace app {

// The pilot's hands: everything it does reaches the game as the device events a person's
// keyboard and mouse would send (key and button edges, mouse deltas), handed to the input
// system between frames. Keys are held until released; a tap holds a key for a few frames so
// every reader of it sees it at least once.
class PilotInput {
 public:
  static constexpr int kTapFrames = 4;

  // Presses or releases a key or mouse button; sends an event only when that changes its state.
  void Hold(engine::KeyCode key, bool down);
  bool Held(engine::KeyCode key) const;
  // Presses a key now and lets it go kTapFrames frames later (ignored while it is held).
  void Tap(engine::KeyCode key);
  bool Tapping(engine::KeyCode key) const { return taps_.count(key) > 0; }
  // Moves the mouse by a delta in pixels (x right, y up).
  void Look(engine::Vector2 delta);
  // Puts the mouse pointer at a screen position in pixels (from the bottom left).
  void PointAt(engine::Vector2 screen);
  // Once per frame: lets go of taps whose time is up.
  void EndFrame();
  // Lets go of everything held.
  void ReleaseAll();

 private:
  std::map<engine::KeyCode, bool> held_;
  std::map<engine::KeyCode, int> taps_;  // frames left
};

}  // namespace app
