/*
 * Checks how damage, falls and health kits change the player's health, and what a fatal hit sets
 * off. The tests call the health methods directly or drop the player from a height, then run
 * frames so that the vignette, the bar and the death camera can follow. The sums count from a
 * starting health of 100. In the death tests the dismemberWeapon flag decides whether the weapon
 * is switched off in hand or dropped into the world.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/items/PowerupsManager.h"

namespace fpstest {
namespace {

struct FallCase {
  const char* name;
  float seconds;
  int damage;
};

class FallDamage : public PlayerTest, public ::testing::WithParamInterface<FallCase> {};

// The cases fit 25 points per second once two seconds are reached: 2.0 s costs 50 and 3.0 s costs
// 75, while 1.99 s costs nothing.
TEST_P(FallDamage, FromTimeInTheAir) {
  const FallCase& c = GetParam();
  Settle();
  player->Health.CalculateFallDamage(c.seconds);
  EXPECT_EQ(player->Health.currentHealth, 100 - c.damage);
  // Checks both directions: damage 50 must log "Fall Damage : 50", and damage 0 must not log "Fall
  // Damage : 0".
  EXPECT_EQ(engine::Log::Contains("Fall Damage : " + std::to_string(c.damage)), c.damage > 0);
}

INSTANTIATE_TEST_SUITE_P(Player, FallDamage,
                         ::testing::Values(FallCase{"JustShort", 1.99f, 0}, FallCase{"TwoSeconds", 2.0f, 50},
                                           FallCase{"ThreeSeconds", 3.0f, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

// A real drop: the airborne time counts from the last landing and is charged on touching down.
TEST_F(PlayerTest, LongDropHurtsOnLanding) {
  playerObject->transform()->SetPosition({0, 100, 0});
  // The fall has to end within this wait, or the grounded assertion below stops the test before
  // the damage checks.
  Settle(300);
  ASSERT_TRUE(capsule->isGrounded());
  EXPECT_LT(player->Health.currentHealth, 100);
  EXPECT_TRUE(engine::Log::Contains("Fall Damage : "));
  EXPECT_EQ(player->fallTimer, 0.0f);
}

TEST_F(PlayerTest, HealthKitMayGoAboveMaximum) {
  Settle();
  player->Health.currentHealth = 80;
  player->HealthkitPickup(50);
  EXPECT_EQ(player->Health.currentHealth, 130);
  EXPECT_EQ(bar->currentHealth, 130);
  player->Health.OnDamage(10);
  EXPECT_EQ(player->Health.currentHealth, 120);
  // Only what was there before the kit is clamped.
  player->Health.currentHealth = -20;
  // The -20 counts as 0 before the kit is added, so the result is 30 and not 10.
  player->HealthkitPickup(30);
  EXPECT_EQ(player->Health.currentHealth, 30);
}

TEST_F(PlayerTest, InvincibleDamageChangesNothingButDeathStillRuns) {
  auto* powerups = engine::GameObject::Create("Powerups")->AddComponent<Korvane::PowerupsManager>();
  Settle();
  powerups->_Invincibility.isActive = true;
  player->Health.OnDamage(30);
  EXPECT_EQ(player->Health.currentHealth, 100);
  EXPECT_TRUE(player->enabled());
  // Health is emptied by hand because the shield blocks the subtraction; the next hit then finds a
  // player at 0 and must still run the death.
  player->Health.currentHealth = 0;
  player->Health.OnDamage(30);
  EXPECT_EQ(player->Health.currentHealth, 0);
  EXPECT_FALSE(player->enabled());
  EXPECT_TRUE(overlay->isGameOver);
}

// Hurt feedback: the vignette flashes and the bar falls; during the death camera nothing happens.
TEST_F(PlayerTest, HurtFeedbackAndItsSilenceDuringTheDeathCamera) {
  Settle(300);  // the bar has filled
  ASSERT_NEAR(healthFill->fillAmount(), 1.0f, 1e-3f);
  player->Health.OnDamage(40);
  rt.RunFrames(6);
  EXPECT_GT(vignette->alpha(), 0.5f);
  rt.RunFrames(30);
  EXPECT_NEAR(vignette->alpha(), 0.0f, 0.02f);
  EXPECT_NEAR(healthFill->fillAmount(), 0.6f, 0.01f);
  EXPECT_NEAR(damageFill->fillAmount(), 0.6f, 0.02f);

  // Setting the flag by hand imitates a running death camera. Health still drops from 60 to 40,
  // but the feedback must stay where it is.
  player->Health.deathKorvane.insideDeathRoutine = true;
  player->Health.OnDamage(20);
  const float alpha = vignette->alpha();
  const float fill = healthFill->fillAmount();
  rt.RunFrames(6);
  EXPECT_EQ(player->Health.currentHealth, 40);
  EXPECT_FLOAT_EQ(vignette->alpha(), alpha);
  EXPECT_FLOAT_EQ(healthFill->fillAmount(), fill);
}

TEST_F(PlayerTest, DeathSequence) {
  engine::GameObject* weapon = AddWeapon();
  Settle();
  // Slow motion before the fatal hit makes the next time scale check meaningful: death has to
  // bring it back to 1. All checks before RunSeconds concern what OnDamage does within the call
  // itself.
  engine::Time::SetTimeScale(0.5f);
  player->Health.OnDamage(100);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(player->enabled());
  EXPECT_FALSE(rig->enabled());
  EXPECT_FALSE(weapon->GetComponent<Korvane::WeaponShooter>()->enabled());
  EXPECT_FALSE(weapon->GetComponent<Korvane::WeaponProceduralKorvane>()->enabled());
  EXPECT_FALSE(weapon->activeSelf());  // not dropped: switched off
  EXPECT_TRUE(overlay->isGameOver);
  EXPECT_TRUE(player->Health.deathKorvane.insideDeathRoutine);
  rt.RunSeconds(2.2f);
  EXPECT_FALSE(player->Health.deathKorvane.insideDeathRoutine);
  EXPECT_NEAR(camera->localPosition().magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR(camera->localEulerAngles().z, 30.0f, 0.05f);
}

// A dead player keeps taking damage; each death step is safe to repeat.
TEST_F(PlayerTest, RepeatedDeathIsSafe) {
  engine::GameObject* weapon = AddWeapon();
  player->Health.deathKorvane.dismemberWeapon = true;
  Settle();
  player->Health.OnDamage(100);
  EXPECT_EQ(weapon->transform()->parent(), nullptr);
  EXPECT_EQ(weapon->layer, 0);
  EXPECT_EQ(weapon->transform()->GetChild(0)->gameObject()->layer, 0);
  EXPECT_FALSE(Korvane::gc_AmmoManager::Instance->_currentWeapon);
  overlay->isGameOver = false;  // would turn true again if the overlay reopened

  rt.RunSeconds(1.0f);
  player->Health.OnDamage(5);
  player->Health.OnDamage(5);
  EXPECT_EQ(player->Health.currentHealth, -10);
  // A second pass through the drop would show up as a count of 2 for the collider or the
  // rigidbody.
  EXPECT_EQ(weapon->GetComponents<engine::BoxCollider>().size(), 1u);
  EXPECT_EQ(weapon->GetComponents<engine::Rigidbody>().size(), 1u);
  EXPECT_FALSE(overlay->isGameOver);
  // The first death camera goes on and ends on time: no second one restarted it.
  rt.RunSeconds(1.2f);
  // 1.0 and 1.2 seconds add up to the 2.2 seconds DeathSequence waits, counted from the first
  // fatal hit.
  EXPECT_FALSE(player->Health.deathKorvane.insideDeathRoutine);
}

TEST_F(PlayerTest, DroppedWeaponFallsFree) {
  engine::GameObject* weapon = AddWeapon();
  player->Health.deathKorvane.dismemberWeapon = true;
  Settle();
  const float start = weapon->transform()->position().y;
  player->Health.OnDamage(200);
  rt.RunSeconds(0.5f);
  EXPECT_TRUE(weapon->activeSelf());
  EXPECT_LT(weapon->transform()->position().y, start - 0.3f);
}

}  // namespace
}  // namespace fpstest
