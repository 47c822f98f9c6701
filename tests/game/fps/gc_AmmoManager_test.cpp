/*
 * Checks how the ammo manager moves rounds from the reserve into the magazine, when it starts or
 * refuses a reload, how long a reload holds back shots and how the counters on the HUD follow the
 * current weapon. The manager keeps its own counters beside those in the weapon's
 * shooterProperties, so several tests read both and expect them to agree. Rounds move at the
 * moment a reload starts; the motion that follows blocks the trigger and clears the flags when it
 * ends. Load or Initialize has to name the current weapon before a reload means anything.
 */
#include <gtest/gtest.h>

#include "FirearmFixture.h"
#include "engine/runtime/Time.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/gc_StateManager.h"
#include "game/items/PowerupsManager.h"

namespace fpstest {
namespace {

using AmmoManager = FirearmTest;

// One row of the refill table: the counters before, then those expected after. The rule is loaded
// = min(capacity, current + reserve) and left = reserve - (loaded - current); 10 of 15 with 3 in
// reserve gives 13 and 0.
struct Refill {
  int current, capacity, reserve;
  int loaded, left;
};

TEST_F(AmmoManager, RefillTakesWhatTheMagazineLacksFromTheReserve) {
  const Refill cases[] = {
      {15, 15, 100, 15, 100},  // full: nothing moves
      {10, 15, 5, 15, 0},      // the reserve covers the need exactly
      {10, 15, 3, 13, 0},      // the reserve falls short
      {10, 15, 50, 15, 45},
      {0, 15, 100, 15, 85},    // empty magazine, ample reserve
      {0, 15, 15, 15, 0},
      {0, 15, 7, 7, 0},        // empty magazine, short reserve
  };
  for (const Refill& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current << "/" << c.capacity << " +" << c.reserve);
    Load(c.current, c.capacity, c.reserve);
    // ReloadAmmo moves the rounds without any motion, so every row can be checked without running
    // a frame. The result, the manager, the gun and the texts must all tell the same count.
    EXPECT_EQ(ammo->ReloadAmmo(), c.loaded);
    EXPECT_EQ(ammo->currentWeaponCurrentAmmo, c.loaded);
    EXPECT_EQ(ammo->currentWeaponTotalAmmo, c.left);
    EXPECT_EQ(gun->shooterProperties.currentAmmo, c.loaded);
    EXPECT_EQ(gun->shooterProperties.totalAmmo, c.left);
    EXPECT_EQ(currentText->text, std::to_string(c.loaded));
    EXPECT_EQ(totalText->text, std::to_string(c.left));
  }
}

TEST_F(AmmoManager, ReloadInputRefillsAtOnceAndBlocksShotsForThreeReloadDurations) {
  Load(10, 15, 5);
  player->Inputs.reloadInput = true;
  rt.Tick();
  // The request is used up in the frame that serves it, so one press cannot start a second reload.
  EXPECT_FALSE(player->Inputs.reloadInput);
  EXPECT_EQ(gun->shooterProperties.currentAmmo, 15);
  EXPECT_EQ(gun->shooterProperties.totalAmmo, 0);
  EXPECT_TRUE(ammo->isReloading);
  EXPECT_TRUE(motion->_weaponReload.currentlyReloading);

  // Shots wait for the motion (3 x 0.75 s), then resume.
  player->Inputs.shootInput = true;
  // The motion lasts 2.25 s: 2.1 s falls just short of its end, and 2.4 s is past it with enough
  // time left for a shot.
  rt.RunSeconds(2.1f);
  EXPECT_TRUE(ammo->isReloading);
  EXPECT_EQ(gun->shooterProperties.currentAmmo, 15);
  rt.RunSeconds(0.3f);
  EXPECT_FALSE(ammo->isReloading);
  EXPECT_FALSE(motion->_weaponReload.currentlyReloading);
  EXPECT_LT(gun->shooterProperties.currentAmmo, 15);
}

TEST_F(AmmoManager, ReloadMotionDipsTiltsAndReturnsToTheHoldPose) {
  Load(5, 15, 100);
  const engine::Quaternion rest = weapon->transform()->localRotation();
  ammo->ReloadCurrentWeapon();
  rt.RunSeconds(0.75f);  // the dip is done
  // The dip is measured from the sway's hold position, not from the origin, and the motion must
  // end at that same position.
  const engine::Vector3 dipped = motion->_weaponSway.newPos + motion->_weaponReload.ReloadPositionOffset;
  EXPECT_NEAR(engine::Vector3::Distance(weapon->transform()->localPosition(), dipped), 0.0f, 0.01f);
  rt.RunSeconds(0.5f);  // tilted and holding
  EXPECT_GT(engine::Quaternion::Angle(weapon->transform()->localRotation(), rest), 40.0f);
  // 2.45 s in all, just past the 2.25 s of the whole motion.
  rt.RunSeconds(1.2f);
  EXPECT_FALSE(ammo->isReloading);
  EXPECT_NEAR(engine::Vector3::Distance(weapon->transform()->localPosition(), motion->_weaponSway.newPos), 0.0f, 0.01f);
  EXPECT_LT(engine::Quaternion::Angle(weapon->transform()->localRotation(), rest), 1.0f);
}

TEST_F(AmmoManager, EmptyReserveNeverReloads) {
  Load(0, 15, 0);
  player->Inputs.reloadInput = true;
  player->Inputs.shootInput = true;
  Steps(30);
  EXPECT_FALSE(ammo->isReloading);
  EXPECT_EQ(gun->shooterProperties.currentAmmo, 0);
  EXPECT_EQ(currentText->text, "0");
  // This skips the input path, so the refusal has to sit in ReloadCurrentWeapon itself.
  ammo->ReloadCurrentWeapon();  // a direct call as well
  EXPECT_FALSE(ammo->isReloading);
}

TEST_F(AmmoManager, InfiniteAmmunitionKeepsTheMagazineButStillNeedsARound) {
  auto* powerups = engine::GameObject::Create("Powerups")->AddComponent<Korvane::PowerupsManager>();
  powerups->_InfiniteAmmo.isActive = true;
  Load(3, 15, 100);
  // ReduceAmmo returns the rounds left. With the power-up on, 3 stays 3; with it off, the next
  // call gives 2.
  EXPECT_EQ(ammo->ReduceAmmo(), 3);
  EXPECT_EQ(ammo->ReduceAmmo(), 3);
  powerups->_InfiniteAmmo.isActive = false;
  EXPECT_EQ(ammo->ReduceAmmo(), 2);
  Load(0, 15, 100);
  powerups->_InfiniteAmmo.isActive = true;
  // The power-up spares rounds but creates none, so an empty magazine stays empty.
  EXPECT_EQ(ammo->ReduceAmmo(), 0);
}

TEST_F(AmmoManager, InitializeShowsCountersForFirearmsAndHidesThemForMelee) {
  Load(7, 15, 40);
  EXPECT_EQ(ammo->_currentWeapon.Get(), weapon->transform());
  // The manager points at the gun's own properties rather than a copy, so the pointer has to
  // change with the weapon; it becomes null for the knife below.
  EXPECT_EQ(ammo->currentWeaponShooterProperties, &gun->shooterProperties);
  EXPECT_EQ(ammo->currentWeaponCapacity, 15);
  EXPECT_EQ(currentText->text, "7");
  EXPECT_EQ(totalText->text, "40");
  EXPECT_FLOAT_EQ(currentText->color.a, 1.0f);

  engine::GameObject* knife = engine::GameObject::Create("Knife");
  knife->AddComponent<Korvane::WeaponMelee>();
  knife->AddComponent<Korvane::WeaponProceduralKorvane>()->weaponType = Korvane::WeaponType::Melee;
  ammo->Initialize(knife->transform(), nullptr);
  EXPECT_FLOAT_EQ(currentText->color.a, 0.0f);
  EXPECT_FLOAT_EQ(totalText->color.a, 0.0f);
  EXPECT_EQ(ammo->currentWeaponShooterProperties, nullptr);
  EXPECT_EQ(ammo->currentWeaponTotalAmmo, 40);  // left as they were
  // Nothing to reload with a knife in hand, even with stale counters.
  ammo->currentWeaponCurrentAmmo = 0;
  ammo->ReloadCurrentWeapon();
  EXPECT_FALSE(ammo->isReloading);
  EXPECT_EQ(gun->shooterProperties.totalAmmo, 40);
}

TEST_F(AmmoManager, ReloadCutOffBySwitchingTheWeaponOffLeavesNoFlagBehind) {
  Load(5, 15, 100);
  ammo->ReloadCurrentWeapon();
  rt.RunSeconds(0.3f);
  ASSERT_TRUE(ammo->isReloading);
  // Switching the weapon off 0.3 s into a 2.25 s motion means the motion never reaches its normal
  // end. A flag left set would go on blocking shots after the weapon came back.
  weapon->SetActive(false);
  rt.Tick();
  EXPECT_FALSE(ammo->isReloading);
  EXPECT_FALSE(motion->_weaponReload.currentlyReloading);
}

}  // namespace
}  // namespace fpstest
