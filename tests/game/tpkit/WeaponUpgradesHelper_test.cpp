#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "KitFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"
#include "game/tpkit/WeaponUpgradesHelper.h"

namespace kittest {
namespace {

using engine::Log;
using engine::PlayerPrefs;

// The shipped player with its weapons set up, after the given values were stored.
class UpgradesInLevelTest : public KitTest {
 protected:
  // A kit level switches the upgrade helper on (the base game's levels leave it off).
  Korvane::WeaponHandler* SpawnPlayer(bool kitLevel = true) {
    engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/Player.json");
    EXPECT_NE(prefab, nullptr);
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::ObjectOps::Instantiate(prefab, {0, 0.05f, 0}, engine::Quaternion::identity());
    if (auto* upgrades = go->GetComponent<Korvane::WeaponUpgradesHelper>()) upgrades->SetEnabled(kitLevel);
    Run(0.3f);  // the handler's set-up waits 0.1 s
    return go->GetComponent<Korvane::WeaponHandler>();
  }
  static Korvane::WeaponClassification& Entry(Korvane::WeaponHandler& h, const std::string& name) {
    for (Korvane::WeaponClassification& e : h.Weapons)
      if (e.WeaponName == name) return e;
    ADD_FAILURE() << "no weapon " << name;
    return h.Weapons[0];
  }
  static Korvane::WeaponShooter& Gun(Korvane::WeaponHandler& h, const std::string& name) {
    return *Entry(h, name).WeaponObject->GetComponent<Korvane::WeaponShooter>();
  }
  static Korvane::WeaponMelee& Melee(Korvane::WeaponHandler& h, const std::string& name) {
    return *Entry(h, name).WeaponObject->GetComponent<Korvane::WeaponMelee>();
  }
};

// Bought values replace the weapons' own when a level starts: a damage of 40 makes both ends of
// the range 40 (and every hit 40), the fire rate is shots per second, the magazine reaches the
// firearm's record; weapons without stored values keep their editor values.
TEST_F(UpgradesInLevelTest, StoredValuesReplaceTheWeaponsOwn) {
  PlayerPrefs::SetFloat("Pistol_Damage", 40.0f);
  PlayerPrefs::SetFloat("Pistol_fireRate", 6.0f);
  PlayerPrefs::SetFloat("Pistol_ShootRange", 110.0f);
  PlayerPrefs::SetFloat("Pistol_AmmoCapacity", 18.0f);
  PlayerPrefs::SetFloat("Rifle_HearRange", 19.0f);
  PlayerPrefs::SetFloat("Knife_Damage", 40.0f);
  PlayerPrefs::SetFloat("Knife_AttackDistance", 3.0f);
  Korvane::WeaponHandler* h = SpawnPlayer();
  ASSERT_NE(h, nullptr);

  Korvane::WeaponShooter& pistol = Gun(*h, "Pistol");
  EXPECT_EQ(pistol.bulletHitProperties.minDamage, 40);
  EXPECT_EQ(pistol.bulletHitProperties.maxDamage, 40);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pistol.bulletHitProperties.RollDamage(), 40);
  EXPECT_FLOAT_EQ(pistol.shooterProperties.fireRate, 6.0f);
  EXPECT_FLOAT_EQ(pistol.shooterProperties.ShootRange, 110.0f);
  EXPECT_EQ(Entry(*h, "Pistol").Capacity, 18);
  EXPECT_EQ(pistol.shooterProperties.ammoCapacity, 18);

  Korvane::WeaponShooter& rifle = Gun(*h, "Rifle");
  EXPECT_FLOAT_EQ(rifle.shooterProperties.HearRange, 19.0f);
  EXPECT_EQ(rifle.bulletHitProperties.minDamage, 10);  // editor values
  EXPECT_EQ(rifle.bulletHitProperties.maxDamage, 16);
  EXPECT_FLOAT_EQ(rifle.shooterProperties.fireRate, 10.0f);
  EXPECT_EQ(Entry(*h, "Rifle").Capacity, 30);

  Korvane::WeaponMelee& knife = Melee(*h, "Knife");
  EXPECT_EQ(knife._MeleeAttack.minDamage, 40);
  EXPECT_EQ(knife._MeleeAttack.maxDamage, 40);
  EXPECT_EQ(knife._MeleeAttack.RollDamage(), 40);
  EXPECT_FLOAT_EQ(knife._MeleeAttackRange.AttackDistance, 3.0f);
}

// The base game's levels leave the helper off: values bought in the kit shop do not reach them.
TEST_F(UpgradesInLevelTest, BaseGameLevelsKeepTheirOwnWeapons) {
  PlayerPrefs::SetFloat("Pistol_Damage", 40.0f);
  PlayerPrefs::SetFloat("Rifle_fireRate", 3.0f);
  Korvane::WeaponHandler* h = SpawnPlayer(false);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(Gun(*h, "Pistol").bulletHitProperties.maxDamage, 40);
  EXPECT_FLOAT_EQ(Gun(*h, "Rifle").shooterProperties.fireRate, 10.0f);
}

// A stored value that is not a finite number within the shop's bounds for that attribute (or,
// for a weapon the shop does not sell, above 0 and at most 10^6) leaves the weapon's own value,
// with a log line naming the key.
TEST_F(UpgradesInLevelTest, StoredValuesOutsideTheirBoundsAreNotTaken) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* key;
    float stored;
  };
  const Case cases[] = {
      {"Pistol_Damage", 61.0f},                                  // above the shop's 60
      {"Pistol_fireRate", 0.0f},                                 // below the shop's 1
      {"Pistol_ShootRange", std::numeric_limits<float>::quiet_NaN()},
      {"Pistol_AmmoCapacity", inf},
      {"Launcher_Damage", 0.0f},                                 // no bounds: must be above 0
      {"Launcher_fireRate", 2.0e6f},                             // no bounds: at most 10^6
      {"Knife_AttackDistance", 7.0f},                            // above the shop's 6
  };
  for (const Case& c : cases) PlayerPrefs::SetFloat(c.key, c.stored);
  Korvane::WeaponHandler* h = SpawnPlayer();
  ASSERT_NE(h, nullptr);
  for (const Case& c : cases) EXPECT_TRUE(Log::Contains(std::string("stored ") + c.key + " = ")) << c.key;

  Korvane::WeaponShooter& pistol = Gun(*h, "Pistol");
  EXPECT_EQ(pistol.bulletHitProperties.minDamage, 8);
  EXPECT_EQ(pistol.bulletHitProperties.maxDamage, 13);
  EXPECT_FLOAT_EQ(pistol.shooterProperties.fireRate, 4.0f);
  EXPECT_FLOAT_EQ(pistol.shooterProperties.ShootRange, 80.0f);
  EXPECT_EQ(Entry(*h, "Pistol").Capacity, 12);
  Korvane::WeaponShooter& launcher = Gun(*h, "Launcher");
  EXPECT_EQ(launcher.bulletHitProperties.minDamage, 40);
  EXPECT_FLOAT_EQ(launcher.shooterProperties.fireRate, 1.5f);
  EXPECT_FLOAT_EQ(Melee(*h, "Knife")._MeleeAttackRange.AttackDistance, 2.6f);
  // The values stay stored as they were: nothing is lost.
  EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_Damage"), 61.0f);
}

// From the shop's button to the kit level: a bought pistol level is what the pistol fires with.
TEST_F(UpgradesInLevelTest, ALevelBoughtInTheShopArmsTheKitLevel) {
  Load("KitUpgradeShop");
  Run(1.1f);
  Click("Canvas/UpgradeWeaponBtn");
  ASSERT_EQ(PlayerPrefs::GetFloat("Pistol_Damage"), 14.0f);
  Load("KitWaves");
  Run(0.3f);
  auto* h = engine::FindObjectOfType<Korvane::WeaponHandler>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Gun(*h, "Pistol").bulletHitProperties.minDamage, 14);
  EXPECT_EQ(Gun(*h, "Pistol").bulletHitProperties.maxDamage, 14);
  EXPECT_FLOAT_EQ(Gun(*h, "Pistol").shooterProperties.fireRate, 5.0f);
  EXPECT_EQ(Entry(*h, "Pistol").Capacity, 15);
  EXPECT_EQ(Gun(*h, "Rifle").bulletHitProperties.minDamage, 12);  // the shop's base value
}

}  // namespace
}  // namespace kittest
