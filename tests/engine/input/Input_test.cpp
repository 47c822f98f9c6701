/*
 * Checks the input state that game code reads through Input: keys, mouse, touches, axes and
 * cursor, along with key names and the axis table. Events go into the InputSystem and wait there;
 * a runtime tick applies them, works out the edges and moves the axes, so most tests send, tick
 * and read. A press or release edge lasts one tick. The later tests need no ticking: they parse
 * key names and axis files, and check that a refused file changes nothing.
 */
#include <gtest/gtest.h>

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DisplaySettings.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

using namespace engine;

namespace {

// Each test gets a fresh runtime, so keys, touches and cursor state do not leak between tests. The
// runtime must stay the first member, since the input system is looked up while the fixture is
// being built.
struct InputTest : ::testing::Test {
  Runtime rt;
  InputSystem& in = InputSystem::Get();
};

TEST_F(InputTest, KeyEdgesHoldForExactlyOneFrame) {
  in.KeyDown(KeyCode::W);
  EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "events wait for the next frame's input step";
  rt.Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  // Keys can also be asked for by name, and the case of the name does not matter.
  EXPECT_TRUE(Input::GetKey("w"));
  EXPECT_TRUE(Input::anyKeyDown());
  rt.Tick();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  in.KeyDown(KeyCode::W);  // a repeat of a held key changes nothing
  // The key was already held, so its release shows in this same frame. Only a release that follows
  // a fresh press in the same frame is put off, as the next test shows.
  in.KeyUp(KeyCode::W);
  rt.Tick();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  rt.Tick();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(InputTest, PressAndReleaseInOneFrameIsSeenHeldFirst) {
  in.KeyDown(KeyCode::Space);
  // If both events took effect at once, a quick tap would leave the key up and the game would miss
  // it. The release is therefore kept for the following tick, for keys and mouse buttons alike.
  in.KeyUp(KeyCode::Space);
  in.MouseButton(1, true);
  in.MouseButton(1, false);
  rt.Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  // The default axis table binds "Jump" to Space, so the named button follows the key through both
  // edges.
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  rt.Tick();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(InputTest, KeyAxesSmoothInUnscaledTimeAndRawSnaps) {
  // With game time stopped, any movement of the axis below has to come from unscaled time.
  Time::SetTimeScale(0.0f);
  in.KeyDown(KeyCode::D);
  rt.Tick();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  // The axis climbs by 3 per second, so one frame of 1/60 s adds 0.05.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);
  // 30 more steps of 0.05 would reach 1.55, but the axis stops at 1.
  rt.RunFrames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  // The opposite key snaps through zero, then climbs the other way.
  in.KeyUp(KeyCode::D);
  in.KeyDown(KeyCode::LeftArrow);
  rt.Tick();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  // One step of 0.05 from zero. Without the snap the axis would still be near 1 here and have the
  // wrong sign.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60.0f, 1e-5f);
  in.KeyUp(KeyCode::LeftArrow);
  rt.RunFrames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementTimesSensitivity) {
  // The pointer is placed in a frame of its own, so that this move is used up before the deltas
  // are measured.
  in.MouseMove({100, 100});
  rt.Tick();
  in.MouseDelta({10, -20});
  in.MouseWheel({0, 2});
  rt.Tick();
  // Mouse axes have a sensitivity of 0.1: 10 gives 1, -20 gives -2 and a wheel step of 2 gives
  // 0.2. They are not scaled by frame time, as the counts are already per frame.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  // A relative motion also carries the free pointer along: 100 + 10 and 100 - 20.
  EXPECT_EQ(Input::mousePosition(), Vector3(110, 80, 0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
  // Deltas belong to one frame and fall back to zero without any further event.
  rt.Tick();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

// A locked pointer rests at the screen's centre: relative motion turns the mouse axes without
// carrying the hidden pointer anywhere (onto a button), an absolute move still places it.
TEST_F(InputTest, ALockedPointerRestsAtTheCentreAndRelativeMotionLeavesItThere) {
  in.MouseMove({100, 100});
  rt.Tick();
  Cursor::SetLockState(CursorLockMode::Locked);
  rt.Tick();
  const DisplaySettings& screen = DisplaySettings::CurrentOrDefaults();
  const Vector3 centre(screen.width / 2.0f, screen.height / 2.0f, 0);
  EXPECT_EQ(Input::mousePosition(), centre);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "coming to rest is no motion";
  in.MouseDelta({300, -200});
  rt.Tick();
  // The full motion still reaches the axes, 300 * 0.1 = 30, while the pointer stays put.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20.0f);
  EXPECT_EQ(Input::mousePosition(), centre);
  in.MouseMove({40, 50});
  rt.Tick();
  EXPECT_EQ(Input::mousePosition(), Vector3(40, 50, 0));
  Cursor::SetLockState(CursorLockMode::None);
  // The lock was lifted before this tick, so the motion counts from where the pointer last stood:
  // 40 + 5 and 50 + 5.
  in.MouseDelta({5, 5});
  rt.Tick();
  EXPECT_EQ(Input::mousePosition(), Vector3(45, 55, 0)) << "a free pointer moves with relative motion";
}

TEST_F(InputTest, ForcedAxisHoldsUntilSetBackToZero) {
  // The value is set once and no event follows in the next ten frames. A forced axis neither
  // decays nor smooths, and it reads the same through GetAxis and GetAxisRaw.
  in.SetAxis("Vertical", 0.5f);
  rt.Tick();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
  rt.RunFrames(10);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);
  in.SetAxis("Vertical", 0.0f);
  rt.Tick();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, UnknownAxisLogsOnceAndReadsZero) {
  Log::Clear();
  EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
  EXPECT_FALSE(Input::GetButton("Nope"));
  // Two different calls asked for the same missing name, yet one message is logged, so a lookup
  // made each frame does not flood the log.
  EXPECT_EQ(Log::Count("Input axis \"Nope\" is not set up"), 1);
}

TEST_F(InputTest, TouchPhasesAndDeltas) {
  in.TouchDown(3, {100, 200});
  rt.Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::touchSupported());
  // GetTouch takes a place in the list, not a finger id: finger 3 is at index 0 because it is the
  // only touch.
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.deltaPosition, Vector2(0, 0));
  // A finger that is down without new events turns Stationary rather than staying in Began.
  rt.Tick();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  in.TouchMove(3, {140, 190});
  rt.Tick();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // The delta is the change since the previous frame: 140 - 100 = 40 and 190 - 200 = -10.
  EXPECT_EQ(t.deltaPosition, Vector2(40, -10));
  EXPECT_EQ(t.position, Vector2(140, 190));
  in.TouchUp(3);
  rt.Tick();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is listed for one frame and then dropped.
  rt.Tick();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapInOneFrameShowsBeganThenEnded) {
  in.TouchDown(0, {5, 5});
  // As with keys, a lift in the frame of the touch is held back, so the game sees Began before
  // Ended.
  in.TouchUp(0);
  rt.Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  rt.Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, FirstFingerDrivesTheMouseWhenSimulated) {
  in.TouchDown(7, {50, 60});
  // The finger that went down first drives the mouse, whatever its id. Were the second one
  // followed too, the pointer would jump to x = 500.
  in.TouchDown(8, {500, 60});
  rt.Tick();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
  in.TouchMove(8, {520, 60});  // a second finger does not move the mouse
  rt.Tick();
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
  in.TouchUp(7);
  rt.Tick();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  Input::SetSimulateMouseWithTouches(false);
  in.TouchDown(9, {1, 1});
  rt.Tick();
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseActsAsFingerZeroWhenAsked) {
  // The reverse of the simulation above: pressing the left button begins a touch with finger id 0,
  // moving the mouse while it is held drags the touch, and releasing it ends the touch.
  in.simulateTouchWithMouse = true;
  in.MouseMove({10, 10});
  in.MouseButton(0, true);
  rt.Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  in.MouseMove({30, 10});
  rt.Tick();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
  in.MouseButton(0, false);
  rt.Tick();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, OutOfRangeTouchLogsAndIsIdle) {
  Log::Clear();
  Touch t = Input::GetTouch(2);
  // There is no touch to return, so the caller gets one in the Canceled phase along with the log
  // message.
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_TRUE(Log::Contains("Input.GetTouch: index 2 is out of range"));
}

TEST_F(InputTest, CursorStateBelongsToTheRuntime) {
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());
  {
    // While the inner runtime lives it is the current one and starts with default cursor state.
    // Once its scope ends, the outer runtime is current again with its own settings intact.
    Runtime other;
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
  }
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

// A plain TEST, without the fixture, so no runtime is alive here. Reads must still give idle
// values.
TEST(InputWithoutRuntime, ReadsIdle) {
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(KeyCodes, NamesRoundTripAndShortFormsParse) {
  struct Case {
    // Letter case and spaces inside a name are ignored, a bare digit means the key in the top row,
    // and square brackets mean the keypad.
    const char* text;
    KeyCode key;
  } cases[] = {{"W", KeyCode::W},           {"w", KeyCode::W},         {"Space", KeyCode::Space},
               {"left shift", KeyCode::LeftShift}, {"LeftShift", KeyCode::LeftShift}, {"1", KeyCode::Alpha1},
               {"Alpha0", KeyCode::Alpha0}, {"mouse 1", KeyCode::Mouse1}, {"[+]", KeyCode::KeypadPlus},
               {"KeypadMinus", KeyCode::KeypadMinus}, {"f12", KeyCode::F12}, {"escape", KeyCode::Escape}};
  for (const auto& c : cases) {
    KeyCode k = KeyCode::None;
    EXPECT_TRUE(ParseKeyCode(c.text, k)) << c.text;
    EXPECT_EQ(k, c.key) << c.text;
    KeyCode back = KeyCode::None;
    // The name the engine gives a key must parse back to that same key, even where the case began
    // with a short form such as "[+]".
    EXPECT_TRUE(ParseKeyCode(KeyCodeName(c.key), back));
    EXPECT_EQ(back, c.key);
  }
  KeyCode k;
  EXPECT_FALSE(ParseKeyCode("hyperspace", k));
  EXPECT_FALSE(ParseKeyCode("", k));
}

TEST(InputAxesFile, BadEntriesAreRefusedWithTheirPlace) {
  struct Case {
    // A std::string because the last case is built at run time, with 200000 nested brackets
    // against a limit of 256 levels. Two of the number cases differ in where they fail: 1e300 is a
    // valid double that does not fit a float, so the field is refused, while 1e400 overflows a
    // double and the JSON parser itself gives up.
    std::string json;
    const char* error;
  } cases[] = {
      {"[]", "expected {\"axes\""},
      {"{\"axes\": [{\"positive\": \"A\"}]}", "axes[0]: needs a \"name\""},
      {"{\"axes\": [{\"name\": \"X\", \"positive\": \"Nope\"}]}", "axes[0] \"X\".positive: unknown key"},
      {"{\"axes\": [{\"name\": \"X\", \"gravity\": \"fast\"}]}", "axes[0] \"X\".gravity: expected a number"},
      {"{\"axes\": [{\"name\": \"X\", \"colour\": 1}]}", "unknown field \"colour\""},
      {"{\"axes\": [{\"name\": \"X\", \"type\": \"mouse\", \"axis\": \"z\"}]}", "axis: expected"},
      // Wrong kinds: each an error naming the field, never an exception.
      {"{\"axes\": [{\"name\": 5}]}", "axes[0]: needs a \"name\""},
      {"{\"axes\": [{\"name\": \"X\", \"type\": 3}]}", "axes[0] \"X\".type: expected"},
      {"{\"axes\": [{\"name\": \"X\", \"snap\": 1}]}", "axes[0] \"X\".snap: expected true or false"},
      {"{\"axes\": [{\"name\": \"X\", \"dead\": 1e300}]}", "axes[0] \"X\".dead: expected a number that fits a float"},
      {"{\"axes\": [{\"name\": \"X\", \"negative\": 4}]}", "axes[0] \"X\".negative: unknown key 4"},
      {"{\"axes\": [{\"name\": \"X\", \"type\": \"mouse\", \"axis\": 1}]}", "axes[0] \"X\".axis: expected"},
      {"{\"axes\": {\"name\": \"X\"}}", "expected {\"axes\""},
      {"{\"axes\": [{\"name\": \"X\", \"gravity\": -1e39}]}", "axes[0] \"X\".gravity: expected a number that fits a float"},
      {"{\"axes\": [{\"name\": \"X\", \"sensitivity\": 1e400}]}", "not a JSON document (number overflow parsing '1e400'"},
      {"{\"axes\": [{\"name\": \"X\", \"snap\": null}]}", "axes[0] \"X\".snap: expected true or false, got null"},
      {"{\"axes\": [{\"name\": \"X\", \"negative\": []}]}", "axes[0] \"X\".negative: unknown key []"},
      {"{\"axes\": [{\"name\": \"X\", \"positive\": \"F66666666666666\"}]}", "axes[0] \"X\".positive: unknown key \"F66666666666666\""},
      {"{\"axes\": [{\"name\": \"X\", \"positive\": \"F16\"}]}", "axes[0] \"X\".positive: unknown key \"F16\""},
      {"{\"axes\": [{\"name\": \"X\", \"dead\": {}}]}", "axes[0] \"X\".dead: expected a number, got an object"},
      {"{\"axes\": " + std::string(200000, '[') + std::string(200000, ']') + "}", "nested deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    // Parsing starts from the default table, so the check for "Horizontal" below shows that a
    // failure left the earlier entries in place.
    InputAxes axes = InputAxes::Defaults();
    std::string error;
    EXPECT_FALSE(axes.Parse(c.json, error)) << c.json;
    // Only part of the message has to match, so the expected texts above can stop at the piece
    // that names the place or the reason.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(axes.Has("Horizontal")) << "a refused file leaves the table as it was";
  }
}

TEST(InputAxesFile, ContentFileHasTheNamesTheGameUses) {
  // LoadContent returns a table and reports trouble only in the log, so the log is emptied first
  // and then searched.
  Log::Clear();
  InputAxes axes = InputAxes::LoadContent();
  EXPECT_FALSE(Log::Contains("Input axes")) << "content/input.json must load cleanly";
  // A name missing from the table does not stop the game: it reads as zero with one log line.
  // Checking the names here turns a renamed or deleted entry into a failed test instead of a dead
  // control.
  for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Jump", "Fire1",
                           "Submit", "Cancel", "Ironsight", "Reload", "NextWeapon", "PreviousWeapon", "Inventory",
                           "Interaction", "Pause", "ThrowItem", "ZoomIn", "ZoomOut"})
    EXPECT_TRUE(axes.Has(name)) << name;
}

}  // namespace
