#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PlayerFixture.h"
#include "ViewFixture.h"
#include "engine/input/Cursor.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/fps/Inventory.h"
#include "game/fps/TouchCameraInput.h"

namespace fpstest {
namespace {

float Pitch(const engine::Transform* t) { return engine::Mathf::DeltaAngle(0.0f, t->eulerAngles().x); }
float Yaw(const engine::Transform* t) { return engine::Mathf::DeltaAngle(0.0f, t->eulerAngles().y); }

struct SwipeCase {
  const char* name;
  float dx, dy;  // finger movement in pixels
  float sensitivity;
  float yaw, pitch;  // degrees the view ends turned
};

class TouchSwipe : public PlayerTest, public ::testing::WithParamInterface<SwipeCase> {};

// A touch delta turns the view by sensitivity / 10 degrees per pixel: 10 pixels at the default
// sensitivity of 5 are 5 degrees; moving the finger up looks up (pitch falls).
TEST_P(TouchSwipe, TurnsByHalfADegreePerPixelAtDefaultSensitivity) {
  const SwipeCase& c = GetParam();
  rig->MinMaxAngle = {-80.0f, 80.0f};
  rig->lookSensitivity = c.sensitivity;
  engine::GameObject::Create("Look")->AddComponent<Korvane::TouchCameraInput>();
  Settle(2);
  ASSERT_TRUE(player->Inputs.usingMobileInputs);
  input.TouchDown(0, {600, 300});
  rt.Tick();
  input.TouchMove(0, {600 + c.dx, 300 + c.dy});
  rt.Tick();
  input.TouchUp(0);
  rt.Tick();  // the rig reads the delta the look component published
  EXPECT_NEAR(rig->yRot, c.yaw, 1e-4f);
  EXPECT_NEAR(rig->xRot, c.pitch, 1e-4f);
  rt.RunFrames(90);  // the smoothing settles well within 1.5 s
  EXPECT_NEAR(Yaw(camera), c.yaw, 0.01f);
  EXPECT_NEAR(Pitch(camera), c.pitch, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(View, TouchSwipe,
                         ::testing::Values(SwipeCase{"Right10", 10, 0, 5, 5, 0}, SwipeCase{"Left10", -10, 0, 5, -5, 0},
                                           SwipeCase{"Up10", 0, 10, 5, 0, -5},
                                           SwipeCase{"Diagonal", 20, -6, 5, 10, 3},
                                           SwipeCase{"DoubleSensitivity", 10, 0, 10, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClampCase {
  const char* name;
  engine::Vector2 limits;
  float mouseY;  // axis value held for the frames below
  int frames;
  float pitch;  // where the pitch ends
};

class PitchClamp : public PlayerTest, public ::testing::WithParamInterface<ClampCase> {};

// An ordered pair of limits bounds the pitch target and the smoothed view.
TEST_P(PitchClamp, PitchStaysWithinTheLimits) {
  const ClampCase& c = GetParam();
  rig->MinMaxAngle = c.limits;
  Settle(2);
  input.SetAxis("Mouse Y", c.mouseY);
  const float lo = c.limits.x;
  const float hi = c.limits.y;
  for (int i = 0; i < c.frames; ++i) {
    rt.Tick();
    EXPECT_GE(rig->xRot, lo);
    EXPECT_LE(rig->xRot, hi);
  }
  input.SetAxis("Mouse Y", 0.0f);
  for (int i = 0; i < 90; ++i) {
    rt.Tick();
    ASSERT_GE(rig->currentXRot, lo - 1e-3f) << "frame " << i;
    ASSERT_LE(rig->currentXRot, hi + 1e-3f) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(rig->xRot, c.pitch);
  EXPECT_NEAR(Pitch(camera), c.pitch, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    View, PitchClamp,
    ::testing::Values(ClampCase{"DownToLimit", {-60, 70}, -30.0f, 5, 70.0f},
                      ClampCase{"UpToLimit", {-60, 70}, 30.0f, 5, -60.0f},
                      ClampCase{"InsideLimits", {-60, 70}, -2.0f, 2, 20.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The clamp tests the lower bound first, so the component's reversed default pair (65, -65)
// sends any target below 65 to 65 and anything else to -65: the pitch target never holds
// another value (scenes set an ordered pair).
TEST_F(PlayerTest, ReversedDefaultLimitsPinThePitchTarget) {
  Settle(2);
  input.SetAxis("Mouse Y", -1.0f);
  for (int i = 0; i < 6; ++i) {
    rt.Tick();
    EXPECT_TRUE(rig->xRot == 65.0f || rig->xRot == -65.0f) << rig->xRot;
  }
  rig->xRot = 10.0f;
  input.SetAxis("Mouse Y", 0.0f);
  rt.Tick();
  EXPECT_EQ(rig->xRot, 65.0f);
  rt.Tick();
  EXPECT_EQ(rig->xRot, -65.0f);
}

// The rig bobs with the published state (the player stands: Idle), and keeps still in slow
// motion; look input stops while the inventory is open, the bob does not.
TEST_F(PlayerTest, HeadBobFollowsTheStateAndStopsInSlowMotion) {
  rig->MinMaxAngle = {-80.0f, 80.0f};
  Korvane::BobState walk;
  walk.headBobStateName = "Idle";
  rig->_cameraHeadBob.bobStates = {walk};
  Settle();
  ASSERT_EQ(states->currentPlayerState, Korvane::PlayerStates::Idle);
  const engine::Vector3 rest = rig->camPos;
  rig->_cameraHeadBob.x = rig->_cameraHeadBob.y = 0.0f;
  rt.RunFrames(10);
  // Idle runs its state at its speed and again at speed 1.
  EXPECT_NEAR(rig->_cameraHeadBob.x, 10 * (3.5f + 1.0f) / 3.5f / 60.0f, 1e-4f);
  const engine::Vector3 bobbed = camera->localPosition();
  EXPECT_GT((bobbed - rest).magnitude(), 1e-3f);
  EXPECT_NEAR(bobbed.x - rest.x, rig->_cameraHeadBob.animationCurve.Evaluate(rig->_cameraHeadBob.x) * walk.horizontalFactor, 1e-5f);
  EXPECT_NEAR(bobbed.y - rest.y, rig->_cameraHeadBob.animationCurve.Evaluate(rig->_cameraHeadBob.y) * walk.verticalFactor, 1e-5f);

  engine::Time::SetTimeScale(0.5f);
  const float phase = rig->_cameraHeadBob.x;
  rt.RunFrames(5);
  EXPECT_EQ(camera->localPosition(), bobbed);
  EXPECT_EQ(rig->_cameraHeadBob.x, phase);
  engine::Time::SetTimeScale(1.0f);

  auto* inventory = engine::GameObject::Create("InventoryHolder")->AddComponent<Korvane::Inventory>();
  inventory->PauseGameWhileOpen = false;
  rt.Tick();
  player->Inputs.usingMobileInputs = true;  // the bools below stay as set
  player->Inputs.inventoryInput = true;
  inventory->inventoryIsOpen = true;
  input.SetAxis("Mouse X", 3.0f);
  const float yaw = rig->yRot;
  rt.RunFrames(3);
  EXPECT_EQ(rig->yRot, yaw);
  EXPECT_NE(rig->_cameraHeadBob.x, phase);
}

// Look input counts only while the view is live: time runs and the rig's pointer is locked. Motion
// made while time stands still or the pointer is free (reaching for a panel's button) is dropped,
// also in the first frame after, whose input was made before; then the look works again.
TEST_F(PlayerTest, LookWhileTimeStandsStillOrThePointerIsFreeIsDropped) {
  rig->MinMaxAngle = {-80.0f, 80.0f};
  Settle(2);
  player->SetEnabled(false);  // the cursor stays as this test sets it
  auto turnsPerFrame = [&] {
    const float yaw = rig->yRot;
    rt.Tick();
    return rig->yRot - yaw;
  };
  input.SetAxis("Mouse X", 1.0f);
  ASSERT_FLOAT_EQ(turnsPerFrame(), 5.0f);

  struct Stop {
    const char* what;
    std::function<void(bool)> set;  // true: stopped
  };
  const Stop stops[] = {
      {"time scale 0", [](bool on) { engine::Time::SetTimeScale(on ? 0.0f : 1.0f); }},
      {"free pointer",
       [](bool on) {
         engine::Cursor::SetLockState(on ? engine::CursorLockMode::None : engine::CursorLockMode::Locked);
       }},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.what);
    stop.set(true);
    EXPECT_EQ(turnsPerFrame(), 0.0f);
    EXPECT_EQ(turnsPerFrame(), 0.0f);
    stop.set(false);
    EXPECT_EQ(turnsPerFrame(), 0.0f) << "the first frame after still carries motion made before";
    EXPECT_FLOAT_EQ(turnsPerFrame(), 5.0f);
  }

  // A rig that leaves the pointer free looks with it.
  rig->hideCursor = false;
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  EXPECT_FLOAT_EQ(turnsPerFrame(), 5.0f);
}

// Each frame of the shake kicks the rig by at most the shake amount about each axis; the next
// look update undoes it, and the shake ends once duration / (frame time x factor) frames passed.
TEST_F(PlayerTest, ShakeKicksTheViewForItsDuration) {
  rig->MinMaxAngle = {-80.0f, 80.0f};
  Settle(2);
  engine::Random::Shared().InitState(7);
  rig->StartCoroutine(rig->ShakeCamera(0.1f, 0.25f, 0.3f));
  int kicked = 0;
  for (int i = 0; i < 40; ++i) {
    const engine::Quaternion look = engine::Quaternion::Euler(rig->currentXRot, rig->currentYRot, 0.0f);
    const float angle = AngleBetween(look, camera->rotation());
    EXPECT_LE(angle, 0.25f * 1.7321f + 1e-3f);
    if (angle > 1e-4f) ++kicked;
    rt.Tick();
  }
  EXPECT_NEAR(kicked, 20, 1);  // 0.1 / (1/60 x 0.3)
}

TEST_F(PlayerTest, ShakeWithoutDecreaseIsRefused) {
  Settle(2);
  const engine::Quaternion before = camera->rotation();
  rig->StartCoroutine(rig->ShakeCamera(0.1f, 0.25f, 0.0f));
  EXPECT_EQ(camera->rotation(), before);
  EXPECT_TRUE(engine::Log::Contains("decrease factor above 0"));
}

}  // namespace
}  // namespace fpstest
