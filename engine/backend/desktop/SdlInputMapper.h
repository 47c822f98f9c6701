#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/input/KeyCode.h"

namespace engine {

class InputSystem;

// Turns SDL events into the engine's input events. Positions become screen pixels from the
// bottom-left corner of a window of the given size.
class SdlInputMapper {
 public:
  enum class Lifecycle { None, Quit, FocusLost, FocusGained };

  // What the event means for the application besides input.
  Lifecycle Handle(const SDL_Event& e, InputSystem& input, int windowWidth, int windowHeight);
  // While the cursor is locked, motion is read as deltas (relative mouse mode).
  void SetRelative(bool relative) { relative_ = relative; }

  static KeyCode MapKey(SDL_Keycode key);

 private:
  int FingerId(SDL_FingerID finger, bool lifting);
  bool relative_ = false;
  std::unordered_map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
