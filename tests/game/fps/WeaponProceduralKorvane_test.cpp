#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ViewFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/input/InputSystem.h"
#include "game/fps/TouchCameraInput.h"

namespace fpstest {
namespace {

using Korvane::PlayerStates;

struct MotionCase {
  const char* name;
  bool debugTransform;
  bool aimed;
  bool bobbing;
  bool moves;
};

class WeaponMotion : public ViewTest, public ::testing::WithParamInterface<MotionCase> {};

// At the hip the weapon sways toward its hold position and bobs with the state; aimed, or with
// the pose-editing switch on, it keeps its pose exactly. The bob adds to a position the sway
// then eases from, so its offsets pile up into a wider, slower swing than one offset.
TEST_P(WeaponMotion, SwayAndBobOnlyAtTheHipAndNotWhileEdited) {
  const MotionCase& c = GetParam();
  motion->DebugTransform = c.debugTransform;
  shooter->ironSightProperties.canTween = !c.aimed;
  motion->_weaponSway.defPos = kHold + engine::Vector3(0.0f, 0.05f, 0.0f);
  Korvane::BobState idle;
  idle.headBobStateName = "Idle";
  motion->_weaponBob.bobStates = {idle};
  motion->_weaponBob.enableBobbing = c.bobbing;
  states->currentPlayerState = PlayerStates::Idle;
  rt.RunFrames(30);  // 25 physics steps
  const engine::Vector3 p = weapon->transform()->localPosition();
  if (c.moves && !c.bobbing) {
    // 25 steps, each 0.02 x 2 of the way to the target 5 cm up.
    EXPECT_NEAR(p.y, kHold.y + 0.05f * (1.0f - std::pow(0.96f, 25.0f)), 2e-3f);
    EXPECT_EQ(p.x, kHold.x);
    EXPECT_EQ(motion->_weaponBob.x, 0.0f);
  } else if (c.moves) {
    EXPECT_NEAR(motion->_weaponBob.x, 25 * 0.02f * (3.5f + 1.0f) / 3.5f, 1e-3f);  // Idle runs twice
    EXPECT_GT(p.x, kHold.x + 0.05f);  // more than one horizontal offset: they accumulate
  } else {
    EXPECT_EQ(p, kHold);
    EXPECT_EQ(motion->_weaponBob.x, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(View, WeaponMotion,
                         ::testing::Values(MotionCase{"Hip", false, false, true, true},
                                           MotionCase{"HipSwayOnly", false, false, false, true},
                                           MotionCase{"DebugTransform", true, false, true, false},
                                           MotionCase{"Aimed", false, true, true, false},
                                           MotionCase{"DebugTransformAimed", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwayCase {
  const char* name;
  bool touch;
  engine::Vector3 look;  // touch: (vertical, horizontal) pixels; mouse: (Mouse X, Mouse Y)
  float moveX, moveY;    // at frame time 1/60 and the default amount 3
};

class SwayInput : public ViewTest, public ::testing::WithParamInterface<SwayCase> {};

// The sway target leads the look input: touch pixels count a tenth of a mouse axis unit, and the
// weapon moves a frame time x moveSpeed share of the way there.
TEST_P(SwayInput, TargetFollowsLookInput) {
  const SwayCase& c = GetParam();
  motion->DebugTransform = true;
  Korvane::TouchCameraInput* look = nullptr;
  if (c.touch) look = engine::GameObject::Create("Look")->AddComponent<Korvane::TouchCameraInput>();
  if (!c.touch) {
    engine::InputSystem::Get().SetAxis("Mouse X", c.look.x);
    engine::InputSystem::Get().SetAxis("Mouse Y", c.look.y);
  }
  rt.Tick();
  if (look) look->InputVector = c.look;
  Korvane::WeaponSway& sway = motion->_weaponSway;
  const engine::Vector3 p = sway.Sway(weapon->transform());
  EXPECT_NEAR(sway.moveX, c.moveX, 1e-6f);
  EXPECT_NEAR(sway.moveY, c.moveY, 1e-6f);
  const engine::Vector3 target = kHold + engine::Vector3(c.moveX, c.moveY, 0.0f);
  EXPECT_EQ(sway.newPos, target);
  EXPECT_NEAR(p.x, kHold.x + (target.x - kHold.x) * (2.0f / 60.0f), 1e-6f);
  EXPECT_EQ(weapon->transform()->localPosition(), p);
}

INSTANTIATE_TEST_SUITE_P(View, SwayInput,
                         ::testing::Values(SwayCase{"Touch", true, {2.0f, 10.0f, 0.0f}, 0.05f, 0.01f},
                                           SwayCase{"Mouse", false, {1.0f, -2.0f, 0.0f}, 0.05f, -0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClipCase {
  const char* name;
  PlayerStates state;
  Korvane::WeaponState weaponState;
  const char* playing;  // "" = the idle clip started first keeps playing
};

class AnimatedWeaponBob : public ViewTest, public ::testing::WithParamInterface<ClipCase> {};

// The clip kind of bob cross-fades to the clip of the movement state; jumping and landing keep
// the clip, and a firing firearm leaves its animation to the shot.
TEST_P(AnimatedWeaponBob, PlaysTheClipOfTheState) {
  const ClipCase& c = GetParam();
  auto* anim = weapon->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  for (const char* n : {"Idle", "Walk", "Run", "Crouch"}) anim->AddClip(engine::AnimationClip::Create(n, 1.0f, true), n);
  motion->_weaponBobType = Korvane::AnimationType::Animation;
  Korvane::AnimatedBob& bob = motion->_animatedBob;
  bob.WeaponAnimation = anim;
  bob.IdleAnimation = "Idle";
  bob.WalkAnimation = "Walk";
  bob.RunAnimation = "Run";
  bob.CrouchAnimation = "Crouch";
  bob.RunAnimationSpeed = 1.5f;
  rt.RunFrames(3);
  ASSERT_TRUE(anim->IsPlaying("Idle"));
  states->currentPlayerState = c.state;
  shooter->weaponState = c.weaponState;
  rt.RunFrames(30);  // past the 0.3 s cross-fade
  const std::string expect = *c.playing ? c.playing : "Idle";
  // Each step cross-fades again, so the old clip fades out slowly without quite stopping.
  for (const char* n : {"Idle", "Walk", "Run", "Crouch"}) {
    const engine::AnimationState* s = anim->GetState(n);
    const float weight = s->enabled ? s->weight : 0.0f;
    if (expect == n)
      EXPECT_GT(weight, 0.8f) << n;
    else
      EXPECT_LT(weight, 0.2f) << n;
  }
  if (expect == "Run") {
    EXPECT_FLOAT_EQ(anim->GetState("Run")->speed, 1.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    View, AnimatedWeaponBob,
    ::testing::Values(ClipCase{"Walking", PlayerStates::Walking, Korvane::WeaponState::Idle, "Walk"},
                      ClipCase{"Running", PlayerStates::Running, Korvane::WeaponState::Idle, "Run"},
                      ClipCase{"Crouching", PlayerStates::Crouching, Korvane::WeaponState::Idle, "Crouch"},
                      ClipCase{"Jumping", PlayerStates::Jumping, Korvane::WeaponState::Idle, ""},
                      ClipCase{"Landing", PlayerStates::Landing, Korvane::WeaponState::Idle, ""},
                      ClipCase{"FiringWhileWalking", PlayerStates::Walking, Korvane::WeaponState::Firing, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fpstest
