/*
 * Runs tweens and sequences inside a simulated Runtime and checks values, callbacks and lifetimes
 * frame by frame. A tween reads its start value through a getter when it starts, then writes
 * through a setter each frame until it completes, is killed or loses its target. Sequences place
 * tweens, gaps and callbacks on one timeline and drive them from there. Each test makes its own
 * Runtime before any tween, and many use a fixed frame length so that frame counts turn into exact
 * times.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// Built from the registered enum names, so a newly registered ease is covered without editing the
// tests.
std::vector<Ease> AllEases() {
  std::vector<Ease> out;
  for (const auto& [name, value] : EnumNames<Ease>::Get()) out.push_back(static_cast<Ease>(value));
  return out;
}

TEST(Eases, EveryEaseHitsItsEndValuesExactly) {
  for (Ease e : AllEases()) {
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
    Runtime rt;
    float v = 0.1f;
    // In floats, 0.1 + (0.7 − 0.1) need not come out as exactly 0.7, so the exact check below
    // demands that the end value itself is written.
    Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 0.7f, 0.5f).SetEase(e);
    rt.RunFrames(2);
    if (e != Ease::InExpo && e != Ease::InElastic && e != Ease::InBack && e != Ease::InOutBack && e != Ease::InOutElastic) {
      EXPECT_NE(v, 0.1f) << EaseName(e) << " moved by now";
    }
    rt.RunSeconds(0.6f);
    EXPECT_EQ(v, 0.7f) << EaseName(e) << " ends exactly on its end value";
  }
}

TEST(Eases, ShapesAreTheStandardOnes) {
  // The values follow from the usual formulas: InQuart at 0.5 is 0.5⁴ = 0.0625, InExpo is 2⁻⁵ =
  // 0.03125, and InBounce mirrors OutBounce, 1 − 0.765625 = 0.234375.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},    {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InCirc, 0.5f, 0.13397461f},  {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutCubic, 0.5f, 0.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "back pulls back first";
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f) << "and overshoots at the end";
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.2f), 1.0f) << "elastic overshoots";
}

TEST(TweenTime, AnUnscaledTweenRunsAtTimeScaleZeroAndAScaledOneDoesNot) {
  Runtime rt;
  float scaled = 0, unscaled = 0;
  Tweens::To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
  Tweens::To<float>([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 0.5f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Time::SetTimeScale(0.0f);
  // A default frame is 1/60 s, so 15 frames are 0.25 s, half of the 0.5 s duration. Only the tween
  // with SetUpdate(true) sees that time pass.
  rt.RunFrames(15);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  rt.RunFrames(20);
  EXPECT_EQ(unscaled, 1.0f);
  Time::SetTimeScale(0.5f);
  // 30 frames are 0.5 s of real time but 0.25 s at half scale, which brings the scaled tween to
  // its middle. It had kept its place while time stood still.
  rt.RunFrames(30);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f) << "half speed";
}

TEST(TweenTime, DelayThenStartValueIsReadWhenTheTweenStarts) {
  Runtime rt;
  auto* go = GameObject::Create("Door");
  std::vector<std::string> calls;
  Tweens::LocalMove(go->transform(), {0, 0, 10}, 0.5f)
      .SetDelay(0.25f)
      .SetEase(Ease::Linear)
      .OnStart([&] { calls.push_back("start"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  go->transform()->SetLocalPosition({0, 0, 2});  // moved before the tween starts: it starts from here
  rt.RunSeconds(0.2f);
  EXPECT_TRUE(calls.empty());
  rt.RunSeconds(0.3f);
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
  // After 0.5 s the delay has taken 0.25 s and half the move is done: from z = 2 to 10 that is 6.
  // A start value read at creation would give 5, outside the tolerance.
  EXPECT_NEAR(go->transform()->localPosition().z, 6.0f, 0.2f);
  rt.RunSeconds(0.3f);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 10));
  // OnKill also fires when a tween ends by itself, after OnComplete, so cleanup placed there runs
  // on both ways out.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0) << "a completed tween goes away";
}

TEST(TweenLoops, YoyoRestartAndIncrementalLoops) {
  struct Case {
    LoopType type;
    float at1_5, end;  // value half way through the second loop, and at the end of three
  } cases[] = {{LoopType::Restart, 0.5f, 1.0f}, {LoopType::Yoyo, 0.5f, 1.0f}, {LoopType::Incremental, 1.5f, 3.0f}};
  for (const auto& c : cases) {
    // 0.125 s is exact in binary, so 12 frames make exactly 1.5 s and 24 make 3 s, with no drift
    // around the loop boundaries.
    Runtime rt(Runtime::Options{0.125f, 1});
    float v = 0;
    int steps = 0;
    Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; });
    rt.RunFrames(12);  // 1.5 s
    // Half a loop past the first: Restart is at 0.5 again, Yoyo is coming back at 1 − 0.5, and
    // Incremental adds to the first loop's end, 1 + 0.5.
    EXPECT_NEAR(v, c.at1_5, 1e-5f);
    rt.RunFrames(12);
    EXPECT_EQ(v, c.end);
    EXPECT_EQ(steps, 3);
  }
  Runtime rt(Runtime::Options{0.125f, 1});
  float v = 0;
  Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  rt.RunFrames(12);
  EXPECT_NEAR(v, 0.5f, 1e-5f) << "on its way back";
  // This reaches 2.25 s, beyond the two loops of 1 s each.
  rt.RunFrames(6);
  EXPECT_EQ(v, 0.0f) << "an even count of yoyo loops ends where it began";
}

TEST(TweenControl, KillByIdOrTargetAndQuietEndWhenTheTargetDies) {
  Runtime rt;
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  auto* group = GameObject::Create("HUD")->AddComponent<CanvasGroup>();
  Tween fov = Tweens::FieldOfView(cam, 50, 1).SetId("aimS");
  Tween fade = Tweens::Fade(group, 0, 1);
  bool fadeKilled = false, fadeDone = false;
  fade.OnKill([&] { fadeKilled = true; }).OnComplete([&] { fadeDone = true; });
  rt.RunFrames(6);
  EXPECT_TRUE(Tweens::IsTweening("aimS"));
  // Kill returns how many tweens matched. The second argument says whether they jump to their end
  // first; false drops them where they are.
  EXPECT_EQ(Tweens::Kill("aimS", false), 1);
  EXPECT_FALSE(fov.IsActive());
  const float left = cam->fieldOfView;
  rt.RunFrames(6);
  EXPECT_EQ(cam->fieldOfView, left) << "a killed tween leaves the value where it was";
  // The group was never set as an id: a tween can also be found by the object it animates.
  EXPECT_EQ(Tweens::Kill(group, true), 1);
  EXPECT_EQ(group->alpha(), 0.0f) << "killed with completion: at its end";
  EXPECT_TRUE(fadeDone);
  EXPECT_TRUE(fadeKilled);

  Tween move = Tweens::Move(cam->transform(), {5, 0, 0}, 1);
  // One tick gets the move going, so the target dies under a running tween and the next tick has
  // to notice it.
  rt.Tick();
  DestroyImmediate(cam->gameObject());
  rt.Tick();
  EXPECT_FALSE(move.IsActive()) << "its target is gone";
}

TEST(TweenControl, GlobalPauseAndResume) {
  Runtime rt;
  float v = 0;
  Tween t = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  rt.RunFrames(6);
  EXPECT_EQ(Tweens::PauseAll(), 1);
  const float at = v;
  // Without the pause, these 30 frames would move the value on by 0.5, so an unchanged value shows
  // that time is not counted.
  rt.RunFrames(30);
  EXPECT_EQ(v, at);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
  // Resuming continues from the value held during the pause rather than starting over.
  EXPECT_EQ(Tweens::PlayAll(), 1);
  rt.RunFrames(6);
  EXPECT_GT(v, at);
}

TEST(TweenValues, RelativeFromAndLookAtAboutTheVerticalAxis) {
  Runtime rt;
  auto* go = GameObject::Create("Soldier");
  go->transform()->SetPosition({1, 0, 0});
  // With SetRelative the vector is an offset: (1, 0, 0) + (0, 2, 0) ends at (1, 2, 0).
  Tweens::Move(go->transform(), {0, 2, 0}, 0.1f).SetRelative();
  rt.RunSeconds(0.2f);
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 0));
  // From swaps the ends: the given 0 becomes the start, and the scale the object has now becomes
  // the target.
  Tweens::Scale(go->transform(), 0.0f, 0.1f).From();  // grows from nothing to its scale
  rt.Tick();
  EXPECT_LT(go->transform()->localScale().x, 1.0f);
  rt.RunSeconds(0.2f);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
  // From (1, 2, 0) the direction to the point is (0, 8, 5). The Y constraint drops the height,
  // leaving (0, 0, 5), so forward is plain +z.
  Tweens::LookAt(go->transform(), {1, 10, 5}, 0.1f, AxisConstraint::Y);
  rt.RunSeconds(0.2f);
  Vector3 f = go->transform()->forward();
  EXPECT_NEAR(f.y, 0.0f, 1e-5f) << "stays upright";
  EXPECT_NEAR(f.z, 1.0f, 1e-5f);
}

TEST(Sequences, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
  Runtime rt(Runtime::Options{0.05f, 1});
  std::vector<std::string> log;
  float a = 0, b = 0;
  // The value and the log are captured by reference because the tween uses them on later frames,
  // long after this helper has returned; both must outlive the frames that run.
  auto tweenOf = [&](float& v, const char* name, float d) {
    return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, d)
        .SetEase(Ease::Linear)
        .OnStart([&log, name] { log.push_back(std::string(name) + " start"); })
        .OnComplete([&log, name] { log.push_back(std::string(name) + " done"); });
  };
  Sequence s = Tweens::CreateSequence();
  // Timeline: a runs from 0 to 0.5, the gap lasts until 0.75, where the callback fires, and b runs
  // from there to 1.25. The joined tween starts together with b and ends at 1.0, so it finishes
  // first and does not lengthen the sequence.
  s.Append(tweenOf(a, "a", 0.5f))
      .AppendInterval(0.25f)
      .AppendCallback([&] { log.push_back("call"); })
      .Append(tweenOf(b, "b", 0.5f))
      .Join(Tweens::To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, 0.25f).OnComplete([&] { log.push_back("joined done"); }))
      .OnComplete([&] { log.push_back("sequence done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  rt.RunSeconds(0.5f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);
  rt.RunSeconds(0.5f);
  // At 1.0 s b has run 0.25 s of its 0.5 s.
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  rt.RunSeconds(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a done", "call", "b start", "joined done", "b done", "sequence done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequences, KillingASequenceWithCompletionFiresItsCallbacksOnce) {
  Runtime rt;
  std::vector<std::string> log;
  float v = 0;
  Sequence s = Tweens::CreateSequence();
  s.AppendCallback([&] { log.push_back("first"); })
      .Append(Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 5.0f, 1.0f).OnComplete([&] {
        log.push_back("move done");
      }))
      .AppendInterval(1.0f)
      .AppendCallback([&] { log.push_back("last"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  // Ten frames are about 0.17 s, still inside the 1 s move, so only the callback at time 0 has
  // fired.
  rt.RunFrames(10);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  // Completing plays the rest of the timeline at once and in order, skipping the waiting but not
  // the callbacks, then fires the sequence's own complete and kill.
  s.Kill(true);
  EXPECT_EQ(v, 5.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "move done", "last", "complete", "kill"}));
  s.Kill(true);
  // 200 frames are over 3 s, longer than the whole 2 s sequence, so anything left scheduled would
  // have fired by now.
  rt.RunFrames(200);
  EXPECT_EQ(log.size(), 5u) << "nothing fires twice";
}

TEST(Sequences, AForeverLoopWithACallAtItsStartRepeatsEachLoop) {
  Runtime rt(Runtime::Options{0.1f, 1});
  int direction = 1, flips = 0;
  Sequence s = Tweens::CreateSequence();
  s.AppendCallback([&] {
     direction = -direction;
     ++flips;
   })
      .AppendInterval(0.8f)
      .SetLoops(-1)
      .SetId("at");
  rt.Tick();
  EXPECT_EQ(direction, -1) << "the first reversal happens at once";
  // Now at 0.9 s, past the loop boundary at 0.8. The next 16 frames reach 2.5 s and cross 1.6 and
  // 2.4, which makes four flips.
  rt.RunFrames(8);
  EXPECT_EQ(flips, 2);
  rt.RunFrames(16);
  EXPECT_EQ(flips, 4);
  EXPECT_EQ(Tweens::Kill("at"), 1);
  // Another 1.6 s would have crossed two more boundaries if the loop were still alive.
  rt.RunFrames(16);
  EXPECT_EQ(flips, 4);
}

TEST(Sequences, ChildrenStartFromWhereThePreviousOneLeftOff) {
  Runtime rt(Runtime::Options{0.05f, 1});
  auto* heli = GameObject::Create("Helicopter");
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Move(heli->transform(), {10, 0, 0}, 0.5f).SetEase(Ease::InOutQuad))
      .Append(Tweens::Move(heli->transform(), {10, 0, 10}, 0.5f).SetEase(Ease::InOutQuad));
  // Halfway through the second move. Its start is read when its turn comes, so x stays at 10; a
  // start read while building would put x at 5 here.
  rt.RunSeconds(0.75f);
  EXPECT_EQ(heli->transform()->position().x, 10.0f) << "no jump back to the first start";
  EXPECT_NEAR(heli->transform()->position().z, 5.0f, 1e-3f);
  // Cleared so that the message found below can only come from the Append that follows.
  Log::Clear();
  Sequence other = Tweens::CreateSequence();
  // The sequence is already running on its own, so it is refused with a log message rather than
  // being driven from two places.
  other.Append(s);
  EXPECT_TRUE(Log::Contains("Sequence: a tween that has started, is killed or is already in a sequence"));
}

TEST(Sequences, TweensMadeInACallbackStartNextFrame) {
  Runtime rt;
  float v = 0;
  int made = 0;
  // A zero-length tween completes in the first tick. The one made in its callback waits for the
  // next tick, so callbacks that keep making instant tweens cannot trap a frame in an endless
  // loop.
  Tweens::To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, 0.0f).OnComplete([&] {
    ++made;
    Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.0f);
  });
  rt.Tick();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(v, 0.0f);
  rt.Tick();
  EXPECT_EQ(v, 1.0f);
}

}  // namespace
