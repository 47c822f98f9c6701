/*
 * Checks the text format for scripted input from four sides: parsing, writing it back, playing it
 * and recording it. A script is a list of timed events in time order, which the input system
 * applies as the frames reach them. The play tests tick a runtime and read the outcome through
 * Input, as game code would. The recorder test closes the circle by recording a live session,
 * parsing the recorded text and replaying it in a second runtime.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

using namespace engine;

namespace {

TEST(InputScriptParse, ReadsEveryEventKindAndSkipsComments) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse(R"(# a comment
0.50 key down W
0.60 key up W      # trailing comment

1.0 mouse move 320 240
1.0 mouse down 0
1.1 mouse up 0
1.1 mouse delta -4 2.5
1.1 mouse wheel 0 1
1.2 touch down 1 100 200
1.3 touch move 1 140 200
1.4 touch up 1
2.0 axis Horizontal 1
2.1 axis Mouse ScrollWheel -0.5
2.5 pointer click 300 400
)", error))
      << error;
  ASSERT_EQ(s.events.size(), 13u);
  EXPECT_EQ(s.events[0].event.type, InputEvent::Type::KeyDown);
  EXPECT_EQ(s.events[0].event.key, KeyCode::W);
  EXPECT_FLOAT_EQ(s.events[0].time, 0.5f);
  EXPECT_EQ(s.events[0].line, 2);
  EXPECT_EQ(s.events[5].event.delta, Vector2(-4, 2.5f));
  EXPECT_EQ(s.events[7].event.finger, 1);
  EXPECT_EQ(s.events[10].event.axis, "Horizontal");
  // An axis name may contain spaces, so the last word of the line is the value and the words
  // between "axis" and it are the name.
  EXPECT_EQ(s.events[11].event.axis, "Mouse ScrollWheel");
  EXPECT_FLOAT_EQ(s.events[11].event.value, -0.5f);
  EXPECT_EQ(s.events[12].event.type, InputEvent::Type::PointerClick);
  // The duration is the time of the last event.
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);
}

TEST(InputScriptParse, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0.5 key down Hyperspace", "line 1: unknown key \"Hyperspace\""},
      {"0.5 key down F66666666666666", "line 1: unknown key \"F66666666666666\""},  // once an escaping exception
      {"# ok\nsoon key down W", "line 2: bad time \"soon\""},
      {"1.0 key down W\n0.5 key up W", "line 2: time 0.5 is earlier than the line before"},
      {"-1 key down W", "line 1: time must be 0 or more"},
      {"1.0 key press W", "line 1: expected \"key down|up KEY\""},
      {"1.0 mouse move 10", "line 1: expected \"mouse move|delta|wheel X Y\""},
      {"1.0 mouse down 9", "line 1: mouse button must be 0 to 6"},
      {"1.0 touch down x 1 2", "line 1: bad whole number \"x\""},
      {"1.0 touch move 1 2 y", "line 1: bad number"},
      {"1.0 axis Horizontal", "line 1: expected \"axis NAME VALUE\""},
      {"1.0 jump", "line 1: unknown event \"jump\""},
      {"1.0", "line 1: missing event"},
  };
  for (const auto& c : cases) {
    InputScript s;
    // One event is already there before the bad text is parsed. The size check below then shows
    // both that a failed parse adds nothing, even when its first line was good, and that it does
    // not clear what the script held.
    s.Add(9.0f, InputEvent::Key(KeyCode::A, true));
    std::string error;
    EXPECT_FALSE(s.Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    EXPECT_EQ(s.events.size(), 1u) << "a refused script keeps nothing of the bad text";
  }
}

TEST(InputScriptParse, ItsOwnTextReadsBackTheSameForAnyTime) {
  // Found by fuzz_input_script: the time's buffer cut the space off times past 1e26 seconds.
  InputScript s;
  std::string error;
  // The times climb because a line earlier than the one before is refused. The last, 3.4e38, lies
  // just under the largest float, about 3.403e38.
  ASSERT_TRUE(s.Parse("0 key down W\n2.5 axis Mouse ScrollWheel -0.5\n1e30 mouse move 1 2\n3.4e38 touch up 1\n", error))
      << error;
  const std::string text = s.Text();
  InputScript back;
  ASSERT_TRUE(back.Parse(text, error)) << error << "\n" << text;
  ASSERT_EQ(back.events.size(), s.events.size());
  for (size_t i = 0; i < s.events.size(); ++i) {
    EXPECT_FLOAT_EQ(back.events[i].time, s.events[i].time) << i;
    // Events are compared by their formatted text, which covers whichever fields the event's kind
    // writes out.
    EXPECT_EQ(back.events[i].event.Format(), s.events[i].event.Format()) << i;
  }
  // Writing the copy gives the same text again, so repeated saving and loading does not let a
  // script drift.
  EXPECT_EQ(back.Text(), text);
}

TEST(InputScriptParse, LoadNamesTheFile) {
  InputScript s;
  std::string error;
  EXPECT_FALSE(s.Load("/nonexistent/script.txt", error));
  EXPECT_NE(error.find("cannot open input script /nonexistent/script.txt"), std::string::npos);
}

TEST(InputScriptPlay, EventsApplyAtTheFirstFrameThatReachesThem) {
  Runtime rt;  // 1/60 s frames
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("0.50 key down W\n0.60 key up W\n1.0 touch down 1 100 200\n", error));
  Time::SetTimeScale(0.0f);  // scripts follow unscaled time
  InputSystem::Get().PlayScript(s);
  int downFrame = -1, upFrame = -1, touchFrame = -1;
  // 70 frames at 1/60 s reach about 1.17 s, past the last event at 1.0 s.
  for (int f = 1; f <= 70; ++f) {
    rt.Tick();
    if (Input::GetKeyDown(KeyCode::W)) downFrame = Time::frameCount();
    if (Input::GetKeyUp(KeyCode::W)) upFrame = Time::frameCount();
    // The count is tested first because GetTouch logs an error for an index that is out of range.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) touchFrame = Time::frameCount();
  }
  EXPECT_EQ(downFrame, 30);  // 30/60 s = 0.5 s, whatever the float rounding of the sum
  // 0.60 s * 60 = frame 36, and the touch at 1.0 s lands on frame 60.
  EXPECT_EQ(upFrame, 36);
  EXPECT_EQ(touchFrame, 60);
  EXPECT_FALSE(InputSystem::Get().scriptRunning());
}

TEST(InputScriptPlay, PointerClickPressesThenReleasesNextFrame) {
  Runtime rt;
  InputScript s;
  // One click event has to spread over two frames: applied in a single one, the game could not see
  // the press and the release as separate edges.
  s.Add(0.0f, InputEvent::Click({300, 400}));
  InputSystem::Get().PlayScript(s);
  rt.Tick();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
  rt.Tick();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// What the game sees each frame, for comparing a live session with its replay.
std::vector<std::string> Observe(Runtime& rt, int frames) {
  std::vector<std::string> seen;
  for (int i = 0; i < frames; ++i) {
    rt.Tick();
    // The frame is packed into one string, so a mismatch prints readably: A held, A just pressed,
    // left button held, touch count, pointer x and raw horizontal axis. The raw axis leaves
    // smoothing out of the comparison.
    std::string s = std::to_string(Input::GetKey(KeyCode::A)) + std::to_string(Input::GetKeyDown(KeyCode::A)) +
                    std::to_string(Input::GetMouseButton(0)) + std::to_string(Input::touchCount()) + " " +
                    std::to_string(Input::mousePosition().x) + " " + std::to_string(Input::GetAxisRaw("Horizontal"));
    seen.push_back(s);
  }
  return seen;
}

TEST(InputRecorder, ARecordingReplaysTheSameFrames) {
  std::vector<std::string> live, replay;
  std::string text;
  {
    // The live session has its own scope, so its runtime is gone before the replay starts and the
    // second one begins from its own time zero.
    Runtime rt;
    InputRecorder rec;
    InputSystem& in = InputSystem::Get();
    in.SetRecorder(&rec);
    // Idle frames first, so that the recorded times do not start at zero. The replay must run the
    // same three before it observes.
    rt.RunFrames(3);
    in.KeyDown(KeyCode::A);
    in.MouseMove({12.5f, 8});
    live = Observe(rt, 2);
    in.KeyUp(KeyCode::A);
    in.KeyDown(KeyCode::D);
    in.TouchDown(2, {1, 2});
    in.MouseButton(0, true);
    // Press and release arrive before the same tick. The recording has to keep both, in order, for
    // the replay to spread them over frames as the live run did.
    in.MouseButton(0, false);
    auto more = Observe(rt, 4);
    live.insert(live.end(), more.begin(), more.end());
    // The recorder is declared after the runtime and so is destroyed before it. Detaching it here
    // keeps the input system from holding a pointer to a dead object.
    in.SetRecorder(nullptr);
    text = rec.Text();
    const std::string path = ::testing::TempDir() + "/rec_input.txt";
    std::string error;
    ASSERT_TRUE(rec.Save(path, error)) << error;
    InputScript loaded;
    ASSERT_TRUE(loaded.Load(path, error)) << error;
    EXPECT_EQ(loaded.events.size(), rec.script().events.size());
    std::remove(path.c_str());
  }
  {
    Runtime rt;
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse(text, error)) << error << "\n" << text;
    InputSystem::Get().PlayScript(s);
    rt.RunFrames(3);
    // Six frames match the two plus four observed live.
    replay = Observe(rt, 6);
  }
  EXPECT_EQ(live, replay) << text;
}

}  // namespace
