#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

using engine::Runtime;

namespace {

// The clocks of a long session. A float sum of 1/60 s frames reads +2 s after 100,000 frames and
// -40 s after 1,000,000; the game clock must stay on the exact sum of its steps.

TEST(Clock, AMillionFixedStepsKeepTheClocksWithinAMillisecond) {
  Runtime rt;
  const float step = rt.time().fixedDeltaTime;
  constexpr int kSteps = 1000000;
  for (int i = 0; i < kSteps; ++i) rt.Tick(step);  // one fixed step a frame
  const double exact = kSteps * static_cast<double>(step);
  const engine::TimeState& t = rt.time();
  EXPECT_EQ(t.frameCount, kSteps);
  EXPECT_NEAR(t.time, exact, 1e-3);
  EXPECT_NEAR(t.fixedTime, exact, 1e-3);
  EXPECT_NEAR(t.unscaledTime, exact, 1e-3);
  EXPECT_NEAR(t.realtimeSinceStartup, exact, 1e-3);
  // The game reads the float nearest the clock.
  EXPECT_NEAR(engine::Time::time(), 20000.0f, 2e-3f);
  EXPECT_NEAR(engine::Time::fixedTime(), 20000.0f, 2e-3f);
}

class CountFixed : public engine::Behaviour {
  ENGINE_COMPONENT(CountFixed, engine::Behaviour)

 public:
  void FixedUpdate() override { ++steps; }
  long steps = 0;
};

// An hour of 1/60 s frames against 0.02 s fixed steps: the frame clock stays on the hour and the
// fixed steps neither gain nor lose one.
TEST(Clock, AnHourOfFramesRunsEveryFixedStepOfTheHour) {
  Runtime rt;
  CountFixed* counter = engine::GameObject::Create("Counter")->AddComponent<CountFixed>();
  const float frame = 1.0f / 60.0f;
  constexpr int kFrames = 216000;
  for (int i = 0; i < kFrames; ++i) rt.Tick(frame);
  const double exact = kFrames * static_cast<double>(frame);
  EXPECT_NEAR(rt.time().time, exact, 1e-3);
  EXPECT_NEAR(rt.time().time, 3600.0, 1e-3);
  const long expected = static_cast<long>(exact / static_cast<double>(rt.time().fixedDeltaTime));
  EXPECT_NEAR(counter->steps, expected, 1);
  EXPECT_NEAR(rt.time().fixedTime, rt.time().time, rt.time().fixedDeltaTime);
}

// Waits set hours into a session end on the frame they should: their due times are taken from
// the clocks, not from the rounded floats the game reads (at 16,000 s a float is a millisecond
// coarse: sixty 1/60 s frames added to it make 0.996 s).
class Waiter : public engine::Behaviour {
  ENGINE_COMPONENT(Waiter, engine::Behaviour)

 public:
  void Start() override {
    Invoke(&Waiter::Called, 1.0f);
    StartCoroutine(Wait());
  }
  void Called() { calledAt = engine::Time::frameCount(); }
  engine::Routine Wait() {
    co_await engine::WaitForSeconds(1.0f);
    resumedAt = engine::Time::frameCount();
  }
  int calledAt = -1, resumedAt = -1;
};

TEST(Clock, WaitsHoursIntoASessionEndOnTheirFrame) {
  Runtime rt;
  rt.time().time = rt.time().unscaledTime = rt.time().realtimeSinceStartup = 16000.0;
  rt.time().fixedTime = 16000.0;
  Waiter* w = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  for (int i = 0; i < 70; ++i) rt.Tick(1.0f / 60.0f);
  // Started in frame 1; sixty frames later a second has passed.
  EXPECT_EQ(w->calledAt, 61);
  EXPECT_EQ(w->resumedAt, 61);
}

}  // namespace

ENGINE_REGISTER(CountFixed) {}
ENGINE_REGISTER(Waiter) { t.Method("Called", &Waiter::Called); }
