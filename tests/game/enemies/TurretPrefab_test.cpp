/*
 * Loads the turret and helicopter prefabs from the asset database and checks that their references
 * are filled and that they work in a running world. The fixture builds a floor, a level controller
 * and one live turret before each test. The turret tests then add a player, in front to be shot at
 * or behind to do the shooting, and compare health, target and kill count as frames pass.
 */
#include <gtest/gtest.h>

#include "ZombieFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/ObjectOps.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/Turret.h"
#include "game/fps/BulletHits.h"
#include "game/items/Healthbar.h"

namespace zombietest {

// The shipped turret on a floor, looking along +z, with the level controller.
class ShippedTurret : public ZombieTest {
 protected:
  void SetUp() override {
    Floor(60.0f);
    // The controller is created before the turret, so it is there to count the turret when that
    // registers.
    level = Level();
    engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/enemies/Turret.json");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use root and turret
    // without checking them again.
    ASSERT_NE(prefab, nullptr);
    root = engine::ObjectOps::Instantiate(prefab, {0, 0, 0}, engine::Quaternion::identity());
    turret = root->GetComponent<Korvane::Turret>();
    ASSERT_NE(turret, nullptr);
    rt->Tick();
  }
  GameController_Script* level = nullptr;
  engine::GameObject* root = nullptr;
  Korvane::Turret* turret = nullptr;
};

TEST_F(ShippedTurret, IsWiredRegistersAndShootsAPlayerInFront) {
  EXPECT_EQ(level->TotalEnemies, 1);
  EXPECT_TRUE(root->CompareTag("Turret"));
  ASSERT_TRUE(turret->TurretGun);
  ASSERT_TRUE(turret->_shooterProperties.raycastMuzzleToUse);
  ASSERT_TRUE(turret->_shooterProperties.source);
  ASSERT_TRUE(turret->_turretHealth.deathFx);
  ASSERT_TRUE(turret->_turretHealth.healthBar) << "the bar registers itself";

  // The player's root stands a skin's width above the floor, as the character controller keeps it.
  Korvane::KorvaneFPSController* player = Player({1, 0.08f, 8});
  rt->Tick();
  const int full = player->Health.currentHealth;
  Seconds(3.0f);  // the sweep may have to come round first
  EXPECT_EQ(turret->Target.Get(), player->transform());
  EXPECT_LT(player->Health.currentHealth, full) << "rays along the barrel reach the player's capsule";
  // With the check above, the loss over the 3 s must lie between 1 and 29 points.
  EXPECT_GT(player->Health.currentHealth, full - 30) << "a turret is dangerous, not deadly at once";
}

TEST_F(ShippedTurret, ThePlayersRoundsTurnItAndDestroyItOnce) {
  Korvane::KorvaneFPSController* player = Player({0, 0.08f, -8});  // behind it
  engine::GameObject* gun = engine::GameObject::Create("Rifle");
  gun->transform()->SetParent(player->transform(), false);
  gun->transform()->SetLocalPosition({0.2f, 1.5f, 0.5f});
  Korvane::BulletHits rounds;
  // An equal minimum and maximum leave no spread, so the damage is fixed at 30.
  rounds.minDamage = rounds.maxDamage = 30;
  Seconds(0.5f);
  ASSERT_FALSE(turret->Target);

  rounds.GiveDamage(root->transform(), gun->transform());
  EXPECT_EQ(turret->cachedTarget.Get(), player->transform()) << "the shooter, not the gun in its hand";
  Seconds(0.1f);
  EXPECT_GT(turret->_turretHealth.healthBar->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
  Seconds(2.5f);
  EXPECT_EQ(turret->Target.Get(), player->transform()) << "turned round to the shooter";

  // Six more rounds ask for another 180 points with no frame in between, so several land on a
  // turret already destroyed and the kill must still count once.
  for (int i = 0; i < 6; ++i) rounds.GiveDamage(root->transform(), gun->transform());
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_FALSE(turret->TurretGun->gameObject()->activeSelf());
  EXPECT_TRUE(turret->_turretHealth.deathFx->isPlaying());
  rt->Tick();
  // The component goes only with the tick above, while its object stays, which keeps root valid
  // for the last round.
  EXPECT_EQ(root->GetComponent<Korvane::Turret>(), nullptr);
  rounds.GiveDamage(root->transform(), gun->transform());  // nothing left to hit
  EXPECT_EQ(level->EnemiesKilled, 1);
}

TEST_F(ShippedTurret, TheHelicopterPrefabSpinsItsRotorAndPlaysItsMotor) {
  engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/enemies/Helicopter.json");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* heli = engine::ObjectOps::Instantiate(prefab);
  auto* h = heli->GetComponent<Brannoc::Helicopter>();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->rotor);
  ASSERT_TRUE(h->motorSound);
  rt->Tick();
  EXPECT_TRUE(h->motorSound->isPlaying());
  EXPECT_TRUE(h->motorSound->loop);
  const engine::Quaternion before = h->rotor->localRotation();
  // The step is short because Angle cannot report more than 180 degrees: 22 degrees in 0.05 s is
  // 440 a second, which would pass that limit after about 0.41 s.
  rt->Tick(0.05f);
  EXPECT_NEAR(engine::Quaternion::Angle(before, h->rotor->localRotation()), 22.0f, 0.5f);
}

}  // namespace zombietest
