#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"
#include "engine/runtime/Time.h"
#include "game/fps/IronSight.h"

namespace fpstest {
namespace {

constexpr engine::Vector3 kAimPos{0.0f, -0.1f, 0.3f};
constexpr engine::Vector3 kAimRot{0.0f, 0.0f, 5.0f};

// Drives the sight as the firearm does: a new run of the routine every tick with the aim input.
struct SightTest : ViewTest {
  Korvane::IronSight* sight = nullptr;

  void SetUp() override {
    ViewTest::SetUp();
    motion->DebugTransform = true;  // only the sight moves the weapon here
    sight = &shooter->ironSightProperties;
    sight->tweenPosition = kAimPos;
    sight->tweenRotation = kAimRot;
    rt.Tick();
  }
  void Drive(bool aim, int frames, bool pauseCheck = false) {
    for (int i = 0; i < frames; ++i) {
      motion->StartCoroutine(sight->tweenIronSight(aim));
      rt.Tick();
      if (pauseCheck) {
        ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "frame " << i;
      }
    }
  }
};

// Aiming takes the weapon to the aim pose with zoom 50, vignette 1 and half speed; leaving aim
// brings back the hip pose and the values the sight started from.
TEST_F(SightTest, AimInAndOutReachTheirValues) {
  sight->Init(camera->fieldOfView, engine::Time::timeScale(), weapon->transform());
  ASSERT_EQ(sight->vignetteImage.Get(), vignette);
  EXPECT_FLOAT_EQ(sight->cacheVignetteScale, 0.8f);

  motion->StartCoroutine(sight->tweenIronSight(true));
  EXPECT_FALSE(sight->canTween);  // aimed from the first frame: no second aim-in starts
  for (int i = 0; i < 60; ++i) {
    rt.Tick();
    EXPECT_GE(camera->fieldOfView, 50.0f);
    EXPECT_LE(camera->fieldOfView, 60.0f);
    EXPECT_GE(engine::Time::timeScale(), 0.5f);
    motion->StartCoroutine(sight->tweenIronSight(true));
  }
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(vignette->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(vignette->localScale().z, 1.0f);
  EXPECT_EQ(weapon->transform()->localPosition(), kAimPos);
  EXPECT_LT(AngleBetween(weapon->transform()->localRotation(), engine::Quaternion::Euler(kAimRot)), 1e-3f);

  Drive(false, 90);
  EXPECT_TRUE(sight->canTween);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(vignette->localScale().y, 0.8f);
  EXPECT_EQ(weapon->transform()->localPosition(), kHold);
  EXPECT_LT(AngleBetween(weapon->transform()->localRotation(), engine::Quaternion::identity()), 1e-3f);
}

// Without input changes nothing moves: at the hip an aim-out run does nothing.
TEST_F(SightTest, HipWithoutAimInputDoesNothing) {
  sight->Init(camera->fieldOfView, engine::Time::timeScale(), weapon->transform());
  Drive(false, 20);
  EXPECT_TRUE(sight->canTween);
  EXPECT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(weapon->transform()->localPosition(), kHold);
}

enum class Pause { None, DuringAimIn, DuringAimOut };

struct SightScaleCase {
  const char* name;
  float atInit;       // time scale when the weapon started
  float beforeAim;    // time scale when aiming starts
  Pause pause;        // the level pauses (0) for a while, then resumes with `beforeAim`
  float afterAimOut;  // time scale once aim is left
};

class SightTimeScale : public SightTest, public ::testing::WithParamInterface<SightScaleCase> {};

// Leaving aim restores the time scale of the moment aiming started, and a pause (0) set by the
// level holds while the sight blends.
TEST_P(SightTimeScale, RestoresTheScaleFromAimStartAndKeepsPauses) {
  const SightScaleCase& c = GetParam();
  engine::Time::SetTimeScale(c.atInit);
  sight->Init(camera->fieldOfView, engine::Time::timeScale(), weapon->transform());
  engine::Time::SetTimeScale(c.beforeAim);
  rt.Tick();

  Drive(true, 3);
  if (c.pause == Pause::DuringAimIn) {
    engine::Time::SetTimeScale(0.0f);
    Drive(true, 10, true);
    engine::Time::SetTimeScale(c.beforeAim);
  }
  Drive(true, 80);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

  Drive(false, 3);
  if (c.pause == Pause::DuringAimOut) {
    engine::Time::SetTimeScale(0.0f);
    Drive(false, 10, true);
    engine::Time::SetTimeScale(0.5f);
  }
  Drive(false, 80);
  EXPECT_TRUE(sight->canTween);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.afterAimOut);
}

INSTANTIATE_TEST_SUITE_P(
    View, SightTimeScale,
    ::testing::Values(SightScaleCase{"StartedWhileTheInventoryHeldTheGame", 1e-10f, 1.0f, Pause::None, 1.0f},
                      SightScaleCase{"LevelSlowMotionKept", 1.0f, 0.8f, Pause::None, 0.8f},
                      SightScaleCase{"PausedWhileAimingIn", 1.0f, 1.0f, Pause::DuringAimIn, 1.0f},
                      SightScaleCase{"PausedWhileAimingOut", 1.0f, 1.0f, Pause::DuringAimOut, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Aim requested while the level is paused: the pause holds, and the scale to restore is not 0.
TEST_F(SightTest, AimStartedWhilePausedKeepsThePause) {
  sight->Init(camera->fieldOfView, 1.0f, weapon->transform());
  engine::Time::SetTimeScale(0.0f);
  Drive(true, 5, true);
  EXPECT_FLOAT_EQ(sight->cacheTimescale, 1.0f);
  engine::Time::SetTimeScale(1.0f);
  Drive(true, 80);
  Drive(false, 80);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace fpstest
