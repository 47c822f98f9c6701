/*
 * Feeds hand-built SDL events through the mapper and checks what the engine's input state shows
 * afterwards. The mapper only hands events on; the state changes at the next runtime tick, so the
 * input tests send, tick, then read. Window and quit events take another path: their meaning comes
 * back directly as the return value of Handle. Key translation is also checked on its own, without
 * any event.
 */
#include <gtest/gtest.h>

#ifdef SHOOTER_HAS_DESKTOP
#include "engine/backend/desktop/SdlInputMapper.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Runtime.h"

namespace {
using namespace engine;
using Lifecycle = SdlInputMapper::Lifecycle;

// Finger positions arrive as fractions of this size, and y is flipped against the height, so the
// pixel values expected below follow from 800 and 600.
constexpr int kWindowW = 800, kWindowH = 600;

SDL_Event Key(SDL_Keycode k, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
// x and y are window pixels counted from the top left, while dx and dy are the relative motion. A
// which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger.
SDL_Event Motion(int x, int y, int dx = 0, int dy = 0, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy, e.motion.which = which;
  return e;
}
SDL_Event Button(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button, e.button.x = x, e.button.y = y, e.button.which = which;
  return e;
}
// Unlike the mouse events, x and y here are fractions of the window from 0 to 1, with y growing
// downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

class SdlInput : public ::testing::Test {
 protected:
  Lifecycle Send(const SDL_Event& e) { return mapper.Handle(e, InputSystem::Get(), kWindowW, kWindowH); }
  // Members are built in declaration order, so the runtime exists before the reference to the
  // input system is taken. Keep it first.
  Runtime rt;
  SdlInputMapper mapper;
  InputSystem& in = InputSystem::Get();
};

TEST_F(SdlInput, KeysMapToEngineKeyCodes) {
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_w, KeyCode::W},           {SDLK_SPACE, KeyCode::Space},         {SDLK_1, KeyCode::Alpha1},
      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},       {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_UP, KeyCode::UpArrow},     {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},             {SDLK_KP_0, KeyCode::Keypad0},
      {SDLK_KP_7, KeyCode::Keypad7},  {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_TAB, KeyCode::Tab},
      {SDLK_LEFTBRACKET, KeyCode::LeftBracket}, {SDLK_LGUI, KeyCode::LeftCommand}, {SDLK_VOLUMEUP, KeyCode::None},
      {SDLK_AC_BACK, KeyCode::Escape},  // a phone's Back key
  };
  // A key the engine has no code for, such as volume up, has to map to None.
  for (auto [sdl, key] : cases) EXPECT_EQ(SdlInputMapper::MapKey(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlInput, KeyPressesGiveEdgesAndHeldStateAndRepeatsAreIgnored) {
  Send(Key(SDLK_w, true));
  rt.Tick();
  EXPECT_TRUE(in.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(in.GetKey(KeyCode::W));
  Send(Key(SDLK_w, true, /*repeat=*/true));  // auto-repeat is not a new press
  rt.Tick();
  EXPECT_FALSE(in.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(in.GetKey(KeyCode::W));
  Send(Key(SDLK_w, false));
  rt.Tick();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(in.GetKey(KeyCode::W));
}

TEST_F(SdlInput, MousePositionsCountFromTheBottomLeftAndButtonsMapInOrder) {
  Send(Motion(100, 50));
  rt.Tick();
  EXPECT_EQ(in.mousePosition(), Vector2(100, kWindowH - 50));
  Send(Button(SDL_BUTTON_RIGHT, true, 300, 500));  // a press also places the pointer
  Send(Button(SDL_BUTTON_MIDDLE, true, 300, 500));
  rt.Tick();
  EXPECT_EQ(in.mousePosition(), Vector2(300, kWindowH - 500));
  // SDL numbers the middle button 2 and the right one 3, but the engine puts right before middle:
  // right is Mouse1 and middle is Mouse2.
  EXPECT_TRUE(in.GetKey(KeyCode::Mouse1));
  EXPECT_TRUE(in.GetKey(KeyCode::Mouse2));
  EXPECT_FALSE(in.GetKey(KeyCode::Mouse0));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  // A flipped wheel reports its values with the opposite sign, so the 2 above must reach the
  // engine as -2.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Send(wheel);
  rt.Tick();
  EXPECT_EQ(in.mouseScrollDelta(), Vector2(0, -2));
}

TEST_F(SdlInput, ALockedCursorReportsMotionAsDeltasWithUpPositive) {
  Send(Motion(400, 300));
  rt.Tick();
  // From here on the mapper takes the relative fields, and the absolute 0, 0 in the next events
  // must not count as a jump.
  mapper.SetRelative(true);
  Send(Motion(0, 0, 5, -3));
  Send(Motion(0, 0, 2, 1));
  rt.Tick();
  // Both motions fall in one frame and add up: 5 + 2 = 7 across, and -3 + 1 = -2 down the screen,
  // which is 2 once up is positive.
  EXPECT_EQ(in.mouseDelta(), Vector2(7, 2));
}

TEST_F(SdlInput, FingersBecomeTouchesNumberedFromZeroAndMouseCopiesOfThemAreDropped) {
  // SDL's finger ids can be any number, so the mapper gives out small ones in order of arrival:
  // 9001 becomes 0 and 77 becomes 1. The position is 0.25 * 800 = 200 and (1 - 0.5) * 600 = 300.
  Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 77, 0.75f, 0.0f));
  Send(Button(SDL_BUTTON_LEFT, true, 200, 300, SDL_TOUCH_MOUSEID));  // SDL's mouse copy of a finger
  rt.Tick();
  ASSERT_EQ(in.touches().size(), 2u);
  EXPECT_EQ(in.touches()[0].fingerId, 0);
  EXPECT_EQ(in.touches()[0].position, Vector2(200, 300));
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.touches()[1].fingerId, 1);
  EXPECT_EQ(in.touches()[1].position, Vector2(600, 600));

  Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
  rt.Tick();
  // Finger 77 keeps number 1 while finger 0 lifts. The lifted touch stays in the list for this
  // frame so that its Ended phase can be seen.
  EXPECT_EQ(in.touches()[1].position, Vector2(400, 300));
  EXPECT_EQ(in.touches()[1].phase, TouchPhase::Moved);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);

  // The freed number goes to the next finger down.
  Send(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  rt.Tick();
  rt.Tick();
  bool zeroBack = false;
  // The touch is looked up by number and place, not by its index in the list: 0.1 * 800 = 80 and
  // (1 - 0.1) * 600 = 540.
  for (const Touch& t : in.touches()) zeroBack = zeroBack || (t.fingerId == 0 && t.position == Vector2(80, 540));
  EXPECT_TRUE(zeroBack);
}

TEST_F(SdlInput, WindowEventsBecomeLifecycleSignals) {
  struct Case {
    // The window code matters only for SDL_WINDOWEVENT; the 0 beside SDL_QUIT is a filler.
    Uint32 type;
    Uint8 window;
    Lifecycle expected;
  } cases[] = {
      {SDL_QUIT, 0, Lifecycle::Quit},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, Lifecycle::FocusLost},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, Lifecycle::FocusLost},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, Lifecycle::FocusGained},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, Lifecycle::FocusGained},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, Lifecycle::None},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    e.window.event = c.window;
    EXPECT_EQ(Send(e), c.expected) << int(c.window);
  }
}

}  // namespace
#else
TEST(SdlInput, NeedsTheDesktopBackend) { GTEST_SKIP() << "this build has no desktop backend"; }
#endif
