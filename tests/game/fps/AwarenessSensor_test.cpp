/*
 * Checks how the player's awareness sensor is set up at rest and how its radius follows the
 * published player and weapon states. The radius test lets the player settle first, then disables
 * it and writes the states itself, since a running player would overwrite them.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/fps/gc_AmmoManager.h"

namespace fpstest {
namespace {

using Korvane::PlayerStates;
using Korvane::WeaponState;

TEST_F(PlayerTest, SensorSitsOnThePlayer) {
  Settle(2);
  engine::Transform* sensor = playerObject->transform()->Find("Awareness Sensor");
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(sensor->gameObject()->layer, 13);
  EXPECT_EQ(sensor->gameObject()->tag, "AwarenessTrigger");
  EXPECT_EQ(sensor->localPosition(), engine::Vector3::zero());
  auto* sphere = sensor->gameObject()->GetComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger);
  EXPECT_EQ(sphere->radius, 0.0f);
  // The running radius is taken from the player's HearRange, which is where the 3 in the Running
  // case below comes from.
  EXPECT_EQ(states->radiusWhileRunning, player->Locomotion.HearRange);
}

struct RadiusCase {
  // Becomes the last part of the test's name, so it must be unique and free of spaces.
  const char* name;
  PlayerStates player;
  WeaponState weapon;
  bool reloading;
  int ammo;
  float radius;
};

class SensorRadius : public PlayerTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(SensorRadius, FollowsRunningAndFiring) {
  const RadiusCase& c = GetParam();
  auto* ammo = engine::GameObject::Create("Ammo")->AddComponent<Korvane::gc_AmmoManager>();
  states->radiusWhileShooting = 12.0f;
  player->lockMovement = true;
  Settle(2);
  player->SetEnabled(false);  // keep the player from publishing its own state
  ammo->isReloading = c.reloading;
  ammo->currentWeaponCurrentAmmo = c.ammo;
  states->currentPlayerState = c.player;
  states->currentWeaponState = c.weapon;
  rt.RunFrames(3);
  EXPECT_FLOAT_EQ(states->sensorRadius, c.radius);
  EXPECT_FLOAT_EQ(states->sensorCollider->GetComponent<engine::SphereCollider>()->radius, c.radius);
}

// Firing replaces the running radius rather than adding to it: both together give 12, not 15.
// Reloading or an empty weapon cancels the firing radius, and with an idle player that leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Player, SensorRadius,
    ::testing::Values(RadiusCase{"Idle", PlayerStates::Idle, WeaponState::Idle, false, 10, 0.0f},
                      RadiusCase{"Walking", PlayerStates::Walking, WeaponState::Idle, false, 10, 0.0f},
                      RadiusCase{"Running", PlayerStates::Running, WeaponState::Idle, false, 10, 3.0f},
                      RadiusCase{"Firing", PlayerStates::Walking, WeaponState::Firing, false, 10, 12.0f},
                      RadiusCase{"RunningAndFiring", PlayerStates::Running, WeaponState::Firing, false, 10, 12.0f},
                      RadiusCase{"FiringWhileReloading", PlayerStates::Idle, WeaponState::Firing, true, 10, 0.0f},
                      RadiusCase{"FiringEmpty", PlayerStates::Idle, WeaponState::Firing, false, 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fpstest
