/*
 * Checks the delayed calls, tween sequences and fades that Quillet::Base offers to components. The
 * fixture gives every test a fresh runtime and one object named Mover with a Base on it, and the
 * tests advance frames by hand and look at what has happened so far. Most callbacks go through the
 * shared counter, so a test with several rounds has to reset it. Frames last 1/60 s, which is what
 * the frame counts and the margins around the waiting times rest on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Base.h"

using engine::Vector3;

// Outside the anonymous namespace: the test classes derived from it have external linkage.
struct BaseTest : ::testing::Test {
  // Declared first, so it exists before any object is created and outlives the other fixture
  // members.
  engine::Runtime rt;
  engine::GameObject* go = nullptr;
  Quillet::Base* base = nullptr;
  int calls = 0;
  std::function<void()> count = [this] { ++calls; };

  void SetUp() override {
    engine::Log::Clear();
    go = engine::GameObject::Create("Mover");
    base = go->AddComponent<Quillet::Base>();
    // Takes the new component through its first frame, so the tests start from a settled state.
    rt.Tick();
  }
};

namespace coretest {
// A Base whose Update runs a test's hook, to start waits from inside a frame.
struct Driver : Quillet::Base {
  ENGINE_COMPONENT(Driver, Quillet::Base)
 public:
  std::function<void(Driver&)> onUpdate;
  void Update() override {
    if (onUpdate) {
      // The hook is moved out and the field cleared before the call, so it runs once and may set a
      // new hook for a later frame without losing it. The explicit null is needed because a
      // moved-from std::function has no guaranteed content.
      auto hook = std::move(onUpdate);
      onUpdate = nullptr;
      hook(*this);
    }
  }
};

}  // namespace coretest

ENGINE_REGISTER_NS(coretest, Driver) {}

using coretest::Driver;

TEST_F(BaseTest, DelayOfZeroStartedInAFrameFiresOnTheNextFrame) {
  auto* d = go->AddComponent<Driver>();
  int calledInFrame = -1, firedInFrame = -1;
  d->onUpdate = [&](Driver& self) {
    calledInFrame = engine::Time::frameCount();
    self.DelayAction(0.0f, [&] { firedInFrame = engine::Time::frameCount(); });
  };
  rt.Tick();
  // Proves that the hook ran; otherwise the next check would pass simply because nothing had been
  // started.
  EXPECT_GE(calledInFrame, 0);
  EXPECT_EQ(firedInFrame, -1) << "fired within the frame that asked for it";
  rt.Tick();
  EXPECT_EQ(firedInFrame, calledInFrame + 1);
}

TEST_F(BaseTest, DelayCountsScaledOrUnscaledTime) {
  struct Case {
    float delay;
    bool timeIndependent;
    float timeScale;
    int framesWithout, framesWith;  // at 60 frames a second
  };
  // 0.5 s: the remaining time goes below 0 after 31 subtractions of 1/60 s; the first is taken
  // at once, so the call comes with the 31st frame.
  const Case cases[] = {{0.5f, false, 1.0f, 30, 31}, {0.5f, true, 0.0f, 30, 31}, {0.5f, true, 0.5f, 30, 31},
                        {0.5f, false, 0.5f, 60, 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " unscaled " << c.timeIndependent << " scale " << c.timeScale);
    engine::Time::SetTimeScale(c.timeScale);
    // The delay takes its first subtraction inside the call, so a frame at the new time scale has
    // to come first.
    rt.Tick();
    calls = 0;
    base->DelayAction(c.delay, count, c.timeIndependent);
    // For 30 and 31 this runs 29 frames and the next step 2 more, so the call may come with frame
    // 30 or 31 but not earlier. That leaves room for rounding in the sum of the frame times.
    rt.RunFrames(c.framesWithout - 1);
    EXPECT_EQ(calls, 0);
    rt.RunFrames(c.framesWith - c.framesWithout + 1);
    EXPECT_EQ(calls, 1);
    rt.RunFrames(5);
    EXPECT_EQ(calls, 1) << "fires once";
  }
}

// A wait ends when its remaining time falls below 0, not when it reaches 0. With time standing
// each frame subtracts 0, so even a delay of 0 stays pending until time moves again.
TEST_F(BaseTest, ScaledDelayNeverEndsWhileTimeStands) {
  engine::Time::SetTimeScale(0.0f);
  // Without this frame the first subtraction could still use the old scale and end the wait at
  // once.
  rt.Tick();
  base->DelayAction(0.0f, count, false);
  rt.RunFrames(600);
  EXPECT_EQ(calls, 0);
  engine::Time::SetTimeScale(1.0f);
  rt.RunFrames(2);
  EXPECT_EQ(calls, 1);
}

// The remaining time is below 0 from the start, so the callback runs before DelayAction returns.
// Callers must be ready for that.
TEST_F(BaseTest, NegativeDelayFiresInsideTheCall) {
  base->DelayAction(-1.0f, count, false);
  EXPECT_EQ(calls, 1);
}

// Stopping or switching off discards a wait; it does not suspend it. That is why the object is
// switched on again before the long run: a wait that was merely paused would then go on and be
// counted.
TEST_F(BaseTest, WaitsEndWithoutTheCallWhenStoppedOrSwitchedOff) {
  const std::vector<std::pair<const char*, std::function<void()>>> stops = {
      {"routines stopped", [&] { base->StopAllCoroutines(); }},
      {"object switched off", [&] { base->Deactivate(); }},
  };
  for (const auto& [what, stop] : stops) {
    SCOPED_TRACE(what);
    base->Activate();
    calls = 0;
    base->DelayAction(0.1f, count);
    // Two frames are about 0.03 s of the 0.1 s, so the wait is still running when it is stopped.
    rt.RunFrames(2);
    stop();
    base->Activate();
    rt.RunFrames(30);
    EXPECT_EQ(calls, 0);
  }
  base->DelayAction(0.1f, count);
  // Neither the object nor its component may be touched from here on; only the counter in the
  // fixture is read.
  engine::Destroy(go);
  rt.RunFrames(30);
  EXPECT_EQ(calls, 0);
}

TEST_F(BaseTest, SequencePlaysInOrderAndLeavesTheListWhenDone) {
  std::vector<std::string> order;
  // The steps play one after the other, so the whole takes 0.5 + 0.25 = 0.75 s. The linear ease
  // makes the distance proportional to time, which the halfway check needs.
  engine::Sequence s = base->Sequence({base->Move({0, 0, 2}, 0.5f).SetEase(engine::Ease::Linear), base->Delay(0.25f),
                                       base->OnFinish([&] { order.push_back("finish at z=" + std::to_string(
                                                                go->transform()->position().z)); })});
  s.SetId("walk");
  EXPECT_TRUE(base->ContainsSequence("walk"));
  EXPECT_FALSE(base->ContainsSequence("run"));
  rt.RunSeconds(0.26f);
  // 0.26 s of 0.5 s is 0.52 of the way to 2, or about 1.04; the tolerance covers a frame more or
  // less.
  EXPECT_NEAR(go->transform()->position().z, 1.0f, 0.1f);
  EXPECT_TRUE(order.empty());
  // Now 0.86 s in all, past the 0.75 s. The finish step saw the end position, and the finished
  // sequence removed itself from the list without a kill.
  rt.RunSeconds(0.6f);
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], "finish at z=" + std::to_string(2.0f));
  EXPECT_TRUE(base->sequences.empty());
  EXPECT_FALSE(base->ContainsSequence("walk"));
}

TEST_F(BaseTest, KillSequenceCompletesOrStopsOnlyMatchingIds) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "complete" : "no complete");
    go->transform()->SetPosition({0, 0, 0});
    calls = 0;
    // The id is set on the returned sequence after Base has already listed it, so the lookup by id
    // has to read the current one.
    base->Sequence({base->Move({4, 0, 0}, 1.0f), base->OnFinish(count)}).SetId("door");
    base->Sequence({base->Delay(5.0f)}).SetId("other");
    rt.RunFrames(3);
    // Completing jumps to the end state and also runs the finish callback; a plain kill leaves the
    // object where it is and skips the callback.
    base->KillSequence("door", complete);
    EXPECT_FALSE(base->ContainsSequence("door"));
    EXPECT_TRUE(base->ContainsSequence("other"));
    EXPECT_EQ(calls, complete ? 1 : 0);
    if (complete) {
      EXPECT_FLOAT_EQ(go->transform()->position().x, 4.0f);
    }
    const float x = go->transform()->position().x;
    // Longer than the 1 s move, so a sequence still alive would show up as a change of position or
    // count.
    rt.RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, x) << "a killed sequence goes on moving";
    EXPECT_EQ(calls, complete ? 1 : 0);
    // The 5 s delay is still listed and would otherwise carry over into the next round.
    base->KillSequences(false);
    EXPECT_TRUE(base->sequences.empty());
  }
}

TEST_F(BaseTest, SwitchingTheObjectOffKillsSequencesWithoutCompleting) {
  base->Sequence({base->Move({4, 0, 0}, 1.0f), base->OnFinish(count)});
  rt.RunFrames(3);
  base->SetEnabled(false);  // the component alone: the sequence stays
  EXPECT_EQ(base->sequences.size(), 1u);
  base->SetEnabled(true);
  go->SetActive(false);
  EXPECT_TRUE(base->sequences.empty());
  go->SetActive(true);
  rt.RunSeconds(1.5f);
  EXPECT_EQ(calls, 0);
  // Completion would have put x at 4; a value under 1 shows that the move was cut off after its 3
  // frames.
  EXPECT_LT(go->transform()->position().x, 1.0f);
}

TEST_F(BaseTest, UISequencesRunWhilePausedOthersWait) {
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->layer = engine::LayerMask::NameToLayer("UI");
  // A layer name that is not known would give a negative index, and the rest would then test an
  // ordinary object.
  ASSERT_GE(panel->layer, 0);
  panel->AddComponent<engine::RectTransform>();
  auto* ui = panel->AddComponent<Quillet::Base>();
  rt.Tick();
  int uiDone = 0;
  ui->Sequence({ui->Move({100, 50, 0}, 0.5f), ui->OnFinish([&] { ++uiDone; })});
  base->Sequence({base->Move({1, 0, 0}, 0.5f), base->OnFinish(count)});
  // Both sequences were started the same way while time ran, so the difference that follows comes
  // from the objects: the panel's goes by unscaled time, the mover's by scaled time.
  engine::Time::SetTimeScale(0.0f);
  rt.RunSeconds(1.0f);
  EXPECT_EQ(uiDone, 1);
  EXPECT_EQ(ui->GetPosition(), Vector3(100, 50, 0)) << "a UI element moves in anchored position";
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(BaseTest, FadeTakesImageThenTextAndLogsWithoutEither) {
  engine::GameObject* label = engine::GameObject::Create("Label");
  label->AddComponent<engine::RectTransform>();
  auto* text = label->AddComponent<engine::Text>();
  auto* l = label->AddComponent<Quillet::Base>();
  rt.Tick();
  l->SetFade(0.25f);
  EXPECT_FLOAT_EQ(text->color.a, 0.25f);
  l->Sequence({l->Fade(1.0f, 0.2f)});
  rt.RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);

  // The mover has neither: each call is logged by name, and the sequence keeps its timing.
  engine::Log::Clear();
  base->SetFade(0.5f);
  base->Sequence({base->Fade(0.0f, 0.5f), base->OnFinish(count)});
  // One line from SetFade and one from Fade, both logged at the call itself, before the sequence
  // has had a frame.
  EXPECT_EQ(engine::Log::Count("\"Mover\" has neither an Image nor a Text"), 2);
  // The fade without a target still takes its 0.5 s: nothing has finished at 0.3 s, and the
  // callback has run by 0.6 s.
  rt.RunSeconds(0.3f);
  EXPECT_EQ(calls, 0);
  rt.RunSeconds(0.3f);
  EXPECT_EQ(calls, 1);
}
