/*
 * Translates SDL's keyboard, mouse, wheel and touch events into calls on the input system, and
 * reports quit and focus changes to the caller instead. Handle dispatches by event type, with
 * MapKey translating key codes and FingerId giving small touch numbers. The finger map and the
 * relative flag are the state kept between events, so each finger's events must arrive in order.
 */
#include "engine/backend/desktop/SdlInputMapper.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// SDL numbers the middle button before the right one, while the engine has right as 1 and middle
// as 2, so the numbers can't simply be shifted. Unknown buttons give -1, which Handle drops.
int MouseButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}
}  // namespace

KeyCode SdlInputMapper::MapKey(SDL_Keycode key) {
  // Printable keys share their character codes with the engine's key numbers.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(key);
  // The two ranges leave out the codes of the capital letters, as SDL reports letter keys in lower
  // case. A code for which the engine has an empty key name becomes None.
  if ((key >= SDLK_SPACE && key <= SDLK_AT) || (key >= SDLK_LEFTBRACKET && key <= SDLK_BACKQUOTE) ||
      key == SDLK_BACKSPACE || key == SDLK_TAB || key == SDLK_RETURN || key == SDLK_ESCAPE || key == SDLK_DELETE)
    return KeyCodeName(static_cast<KeyCode>(key))[0] ? static_cast<KeyCode>(key) : KeyCode::None;
  // Works by offset, so both enumerations must keep these keys consecutive: SDLK_F3 is 2 past
  // SDLK_F1 and maps to 2 past KeyCode::F1.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
  switch (key) {
    // SDL places keypad 0 after keypad 9, so it can't join the range above.
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_LGUI: return KeyCode::LeftCommand;
    case SDLK_RGUI: return KeyCode::RightCommand;
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's Back key, which games take as Escape
    default: return KeyCode::None;
  }
}

// Finds the finger's number, or assigns one on first sight. With fingers 0 and 1 down, lifting 0
// frees that number and the next finger gets 0 again, while the other stays 1.
int SdlInputMapper::FingerId(SDL_FingerID finger, bool lifting) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) {
    // The smallest number no finger on the screen holds, as phones number them.
    int id = 0;
    auto taken = [&](int n) {
      for (auto& entry : fingers_)
        if (entry.second == n) return true;
      return false;
    };
    while (taken(id)) ++id;
    it = fingers_.emplace(finger, id).first;
  }
  // Copied first, because erasing the entry invalidates the iterator.
  int id = it->second;
  if (lifting) fingers_.erase(it);
  return id;
}

// Results other than None come only from quit and window events; input events go to the input
// system and return None.
SdlInputMapper::Lifecycle SdlInputMapper::Handle(const SDL_Event& e, InputSystem& input, int w, int h) {
  // SDL counts y down from the top: in a window 600 high, y = 0 becomes 600 and y = 600 becomes 0.
  auto screen = [&](int x, int y) { return Vector2{static_cast<float>(x), static_cast<float>(h - y)}; };
  switch (e.type) {
    case SDL_QUIT:
      return Lifecycle::Quit;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          return Lifecycle::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          return Lifecycle::FocusGained;
        default:
          return Lifecycle::None;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated key-down events; only the first press is passed on.
      if (e.key.repeat) return Lifecycle::None;
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k != KeyCode::None) input.Inject(InputEvent::Key(k, e.type == SDL_KEYDOWN));
      return Lifecycle::None;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return Lifecycle::None;  // the finger is handled itself
      // The vertical delta is negated to match the upward y of positions.
      if (relative_) input.MouseDelta({static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)});
      else input.MouseMove(screen(e.motion.x, e.motion.y));
      return Lifecycle::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return Lifecycle::None;
      int b = MouseButton(e.button.button);
      if (b < 0) return Lifecycle::None;
      // The position goes first, so that the press is taken where it happened even if no motion
      // event came before it. In relative mode there is no meaningful cursor position to send.
      if (!relative_) input.MouseMove(screen(e.button.x, e.button.y));
      input.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      return Lifecycle::None;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return Lifecycle::None;
      // SDL marks a wheel whose values are reversed; multiplying by -1 turns them back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.MouseWheel({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
      return Lifecycle::None;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are fractions of the window: (0.25, 0.25) in 800 by 600 becomes (200,
      // 450).
      const Vector2 p{e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h)};
      // For a lifted finger this frees the number but still returns it, so TouchUp names the same
      // touch as TouchDown did.
      const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
      if (e.type == SDL_FINGERDOWN) input.TouchDown(id, p);
      else if (e.type == SDL_FINGERMOTION) input.TouchMove(id, p);
      else input.TouchUp(id);
      return Lifecycle::None;
    }
    default:
      return Lifecycle::None;
  }
}

}  // namespace engine
