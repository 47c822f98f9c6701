#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/KeyCode.h"
#include "engine/runtime/Time.h"

namespace fpstest {
namespace {

using Korvane::PlayerStates;

struct MoveCase {
  const char* name;
  bool run;
  bool crouch;
  engine::Vector3 stick;
  PlayerStates state;
  float speed;  // metres per second expected along the stick
  float height;
};

class MovementStates : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

// Moves once per frame by the fixed step: at 60 frames a second and a 0.02 s step the capsule covers
// speed * 0.02 per frame, not speed / 60.
TEST_P(MovementStates, StateSpeedAndHeight) {
  const MoveCase& c = GetParam();
  stick = engine::GameObject::Create("Stick")->AddComponent<Korvane::JoystickInput>();
  player->Locomotion.walkSpeed = 1.0f;
  player->Locomotion.crouchSpeed = 0.5f;
  Settle();
  ASSERT_TRUE(capsule->isGrounded());
  ASSERT_TRUE(player->Inputs.usingMobileInputs);
  player->Inputs.runInput = c.run;
  player->Inputs.crouchInput = c.crouch;
  stick->InputVector = c.stick;
  rt.RunFrames(5);
  const engine::Vector3 before = Feet();
  rt.RunFrames(10);
  const engine::Vector3 moved = Feet() - before;
  EXPECT_EQ(player->Locomotion.CurrentPlayerState, c.state);
  EXPECT_EQ(states->currentPlayerState, c.state);
  EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.z * moved.z), c.speed * 0.02f * 10, 1e-3f);
  EXPECT_FLOAT_EQ(capsule->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Player, MovementStates,
                         ::testing::Values(MoveCase{"Idle", false, false, {0, 0, 0}, PlayerStates::Idle, 0.0f, 2.0f},
                                           MoveCase{"Walk", false, false, {0, 0, 1}, PlayerStates::Walking, 1.0f, 2.0f},
                                           MoveCase{"Strafe", false, false, {1, 0, 0}, PlayerStates::Walking, 1.0f, 2.0f},
                                           MoveCase{"Run", true, false, {0, 0, 1}, PlayerStates::Running, 4.5f, 2.0f},
                                           MoveCase{"Crouch", false, true, {0, 0, 1}, PlayerStates::Crouching, 0.5f, 1.0f},
                                           MoveCase{"RunCrouched", true, true, {0, 0, 1}, PlayerStates::Crouching, 0.5f,
                                                    1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, MovementFollowsTheCameraYaw) {
  stick = engine::GameObject::Create("Stick")->AddComponent<Korvane::JoystickInput>();
  Settle();
  rig->yRot = rig->currentYRot = 90.0f;  // the rig owns the view's yaw: the camera now looks along +x
  stick->InputVector = {0, 0, 1};
  rt.RunFrames(3);
  const engine::Vector3 before = Feet();
  rt.RunFrames(10);
  const engine::Vector3 moved = Feet() - before;
  EXPECT_NEAR(moved.x, 0.2f, 1e-3f);
  EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

// A jump lifts off, stays Jumping in the air, lands with Landing for exactly one frame, and a short
// hop does not hurt.
TEST_F(PlayerTest, JumpIsSpentOnceAndLandingLastsOneFrame) {
  stick = engine::GameObject::Create("Stick")->AddComponent<Korvane::JoystickInput>();
  Settle();
  player->Inputs.jumpInput = true;
  std::vector<PlayerStates> seen;
  float highest = Feet().y;
  for (int i = 0; i < 120; ++i) {
    rt.Tick();
    seen.push_back(player->Locomotion.CurrentPlayerState);
    highest = std::max(highest, Feet().y);
  }
  EXPECT_FALSE(player->Inputs.jumpInput);
  EXPECT_GT(highest, 0.5f);
  int landings = 0;
  for (size_t i = 0; i < seen.size(); ++i) {
    if (seen[i] != PlayerStates::Landing) continue;
    ++landings;
    ASSERT_GT(i, 0u);
    EXPECT_EQ(seen[i - 1], PlayerStates::Jumping);
    ASSERT_LT(i + 1, seen.size());
    EXPECT_EQ(seen[i + 1], PlayerStates::Idle);
  }
  EXPECT_EQ(landings, 1);
  EXPECT_FALSE(player->Jumping);
  EXPECT_EQ(player->Health.currentHealth, 100);
}

TEST_F(PlayerTest, LockedMovementLeavesTheCapsuleAlone) {
  stick = engine::GameObject::Create("Stick")->AddComponent<Korvane::JoystickInput>();
  Settle();
  player->lockMovement = true;
  stick->InputVector = {0, 0, 1};
  const engine::Vector3 before = Feet();
  rt.RunFrames(10);
  EXPECT_NEAR((Feet() - before).magnitude(), 0.0f, 1e-4f);
}

// The step rhythm is 1 / speed, and a speed of 0 keeps the last rhythm instead of dividing by zero.
TEST_F(PlayerTest, FootstepDelayChangesOnlyForASpeedAboveZero) {
  stick = engine::GameObject::Create("Stick")->AddComponent<Korvane::JoystickInput>();
  EXPECT_EQ(player->Locomotion.footSoundDelay, 0.0f);
  Settle();
  EXPECT_FLOAT_EQ(player->Locomotion.footSoundDelay, 1.0f);  // walkSpeed 1
  player->Inputs.runInput = true;
  rt.Tick();
  EXPECT_FLOAT_EQ(player->Locomotion.footSoundDelay, 1.0f / 4.5f);
  player->Inputs.runInput = false;
  player->Locomotion.walkSpeed = 0.0f;
  rt.RunFrames(3);
  EXPECT_FLOAT_EQ(player->Locomotion.footSoundDelay, 1.0f / 4.5f);
  EXPECT_TRUE(std::isfinite(player->Locomotion.footSoundDelay));
}

struct FootstepCase {
  const char* name;
  engine::Vector3 stick;
  bool run;
  bool slowClip, fastClip;
  bool pitchSet;
  int sounds;  // footsteps heard over the run
};
void PrintTo(const FootstepCase& c, std::ostream* os) { *os << c.name; }
class FootstepPitch : public PlayerTest, public ::testing::WithParamInterface<FootstepCase> {};

// Each step of a moving player varies the pitch, also when the state's list is empty and nothing
// plays; a standing player leaves it alone.
TEST_P(FootstepPitch, EveryStepOfAMovingPlayerVariesThePitch) {
  const FootstepCase& c = GetParam();
  stick = engine::GameObject::Create("Stick")->AddComponent<Korvane::JoystickInput>();
  auto clip = engine::AudioClip::Create("step", 22050, 1, 44100);
  if (c.slowClip) player->Locomotion.FootStepSounds_Slow = {clip};
  if (c.fastClip) player->Locomotion.FootStepSounds_Fast = {clip};
  Settle();
  engine::AudioSource* source = player->Locomotion.footStepSource.Get();
  ASSERT_TRUE(source);
  source->SetPitch(1.0f);  // the landing may have stepped already
  player->Inputs.usingMobileInputs = true;
  player->Inputs.runInput = c.run;
  stick->InputVector = c.stick;
  int heard = 0, last = 0;
  for (int frame = 0; frame < 150; ++frame) {
    rt.Tick();
    const int now = source->oneShotCount();
    if (now > last) heard += now - last;
    last = now;
  }
  if (c.pitchSet) {
    EXPECT_GE(source->pitch(), 1.0f);
    EXPECT_LE(source->pitch(), 1.2f);
    EXPECT_NE(source->pitch(), 1.0f);
  } else {
    EXPECT_EQ(source->pitch(), 1.0f);
  }
  if (c.sounds > 0)
    EXPECT_GE(heard, c.sounds);
  else
    EXPECT_EQ(heard, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Player, FootstepPitch,
    ::testing::Values(FootstepCase{"WalkingWithoutClips", {0, 0, 1}, false, false, false, true, 0},
                      FootstepCase{"WalkingWithAClip", {0, 0, 1}, false, true, false, true, 1},
                      FootstepCase{"RunningWithOnlySlowClips", {0, 0, 1}, true, true, false, true, 0},
                      FootstepCase{"StandingWithClips", {0, 0, 0}, false, true, true, false, 0}),
    [](const ::testing::TestParamInfo<FootstepCase>& info) { return std::string(info.param.name); });

// Desktop: axes give the move vector (at most length 1), held keys give run, a key press gives a
// jump that stays until movement spends it.
TEST_F(PlayerTest, DesktopInputsFromAxesAndKeys) {
  player->Inputs.runKey = engine::KeyCode::LeftShift;
  player->Inputs.jumpKey = engine::KeyCode::Space;
  player->lockMovement = true;
  Settle(2);
  input.SetAxis("Horizontal", 1.0f);
  input.SetAxis("Vertical", 1.0f);
  input.KeyDown(engine::KeyCode::LeftShift);
  input.KeyDown(engine::KeyCode::Space);
  rt.Tick();
  EXPECT_NEAR(player->Inputs.inputVector.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(player->Inputs.inputVector.y, 0.7071f, 1e-3f);
  EXPECT_TRUE(player->Inputs.runInput);
  EXPECT_TRUE(player->Inputs.jumpInput);
  input.KeyUp(engine::KeyCode::LeftShift);
  input.KeyUp(engine::KeyCode::Space);
  rt.RunFrames(2);
  EXPECT_FALSE(player->Inputs.runInput);
  EXPECT_TRUE(player->Inputs.jumpInput);  // not spent: movement is locked
}

}  // namespace
}  // namespace fpstest
