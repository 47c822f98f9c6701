#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/fps/UniversalBob.h"

namespace fpstest {
namespace {

using Korvane::BobState;
using Korvane::PlayerStates;
using Korvane::UniversalBob;

constexpr float kFrame = 1.0f / 60.0f;

BobState State(const char* name, float speed, float interval) {
  BobState s;
  s.headBobStateName = name;
  s.speed = speed;
  s.interval = interval;
  return s;
}

struct RateCase {
  const char* name;
  float speed;
  float interval;
  int frames;
  float x;  // phases after the frames, wrapped at the curve's end (2)
  float y;
};

class BobRates : public ::testing::TestWithParam<RateCase> {};

// The horizontal phase runs speed / interval curve units per second, the vertical one speed
// times faster; both wrap at the last key.
TEST_P(BobRates, PhasesAdvanceAndWrap) {
  const RateCase& c = GetParam();
  engine::Runtime rt;
  rt.Tick();  // frame time 1/60 from here on
  UniversalBob bob;
  bob.Initialize();
  ASSERT_FLOAT_EQ(bob.curveTime, 2.0f);
  const BobState s = State("Walking", c.speed, c.interval);
  engine::Vector3 offset;
  for (int i = 0; i < c.frames; ++i) offset = bob.Offset(c.speed, s);
  EXPECT_NEAR(bob.x, c.x, 1e-3f);
  EXPECT_NEAR(bob.y, c.y, 1e-3f);
  EXPECT_NEAR(offset.x, bob.animationCurve.Evaluate(bob.x) * s.horizontalFactor, 1e-6f);
  EXPECT_NEAR(offset.y, bob.animationCurve.Evaluate(bob.y) * s.verticalFactor, 1e-6f);
  EXPECT_EQ(offset.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(View, BobRates,
                         ::testing::Values(RateCase{"DefaultWalkOneSecond", 3.5f, 3.5f, 60, 1.0f, 1.5f},
                                           RateCase{"FastHalfSecond", 5.0f, 2.5f, 30, 1.0f, 1.0f},
                                           RateCase{"SpeedOneSlow", 1.0f, 3.5f, 105, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UniversalBob, InitializeTakesTheLastKeyTime) {
  UniversalBob bob;
  bob.animationCurve = engine::AnimationCurve{{0.0f, 0.0f}, {3.0f, 1.0f}};
  bob.Initialize();
  EXPECT_FLOAT_EQ(bob.curveTime, 3.0f);
  bob.animationCurve = engine::AnimationCurve{};
  bob.Initialize();
  EXPECT_FLOAT_EQ(bob.curveTime, 0.0f);
}

// Idle applies the matching states at their speed and then every "Idle" state again at speed
// 1, so its phase advances twice a frame; an unmatched state leaves the phases alone.
TEST(UniversalBob, StateMatchingAndIdleTwice) {
  engine::Runtime rt;
  rt.Tick();
  UniversalBob bob;
  bob.Initialize();
  bob.bobStates = {State("Idle", 2.0f, 2.0f), State("Running", 4.0f, 2.0f)};
  engine::Vector3 offset;

  EXPECT_TRUE(bob.OffsetForState(PlayerStates::Idle, offset));
  EXPECT_NEAR(bob.x, kFrame * (2.0f / 2.0f) + kFrame * (1.0f / 2.0f), 1e-6f);
  EXPECT_NEAR(bob.y, kFrame * (2.0f / 2.0f) * 2.0f + kFrame * (1.0f / 2.0f) * 1.0f, 1e-6f);

  bob.x = bob.y = 0.0f;
  EXPECT_TRUE(bob.OffsetForState(PlayerStates::Running, offset));
  EXPECT_NEAR(bob.x, kFrame * 2.0f, 1e-6f);
  EXPECT_NEAR(bob.y, kFrame * 2.0f * 4.0f, 1e-6f);

  const float x = bob.x;
  offset = {9, 9, 9};
  EXPECT_FALSE(bob.OffsetForState(PlayerStates::Walking, offset));
  EXPECT_EQ(bob.x, x);
  EXPECT_EQ(offset, engine::Vector3(9, 9, 9));
}

TEST(UniversalBob, NoPositiveIntervalStandsStillWithOneLine) {
  engine::Runtime rt;
  engine::Log::Clear();
  rt.Tick();
  UniversalBob bob;
  bob.Initialize();
  const BobState s = State("Walking", 3.5f, 0.0f);
  engine::Vector3 offset;
  for (int i = 0; i < 3; ++i) offset = bob.Offset(3.5f, s);
  EXPECT_EQ(bob.x, 0.0f);
  EXPECT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y));
  int lines = 0;
  for (const std::string& line : engine::Log::Texts())
    if (line.find("no positive interval") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace fpstest
