#include <gtest/gtest.h>

#include <string>

#include "MissionFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/menus/WeaponID.h"
#include "game/mission/GameController_Script.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/GunUnlockScript.h"
#include "game/services/InAppReview.h"

namespace missiontest {
namespace {

using engine::PlayerPrefs;

// The level controller's weapon list, by weapon number (slot n - 1), against the shop's numbers.
struct Slot {
  int n;
  const char* object;  // null: the slot is kept for a weapon this list does not name
};
constexpr Slot kSlots[] = {{1, "Pistol"}, {2, "Rifle"}, {3, "Launcher"}, {5, "HeavyMachineGun"}, {6, "SniperRifle"}};

Korvane::WeaponShooter* Gun(const std::string& name) {
  for (Korvane::WeaponShooter* gun : engine::FindObjectsOfType<Korvane::WeaponShooter>(true))
    if (gun->gameObject()->name == name) return gun;
  return nullptr;
}

// Both level scenes hand out what the shop sold: weapon n is the controller's slot n - 1, and
// its owned flag follows "Weapon<n>" exactly (1 owned, 0 not, anything else as authored).
TEST_F(MissionTest, LevelsHandOutTheWeaponsTheShopSold) {
  for (const char* scene : {"Dockyard_sample", "Hangar"}) {
    SCOPED_TRACE(scene);
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Weapon1", 1);
    PlayerPrefs::SetInt("Weapon3", 1);
    PlayerPrefs::SetInt("Weapon5", 1);
    PlayerPrefs::SetInt("Weapon6", 2);  // neither: the authored value stays
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, &error)) << error;
    rt->RunSeconds(1.0f);
    auto* gcs = engine::FindObjectOfType<GameController_Script>();
    ASSERT_TRUE(gcs);
    ASSERT_EQ(gcs->AvailableGuns.size(), 6u);
    for (const Slot& s : kSlots) {
      SCOPED_TRACE(s.object);
      engine::GameObject* go = gcs->AvailableGuns[static_cast<size_t>(s.n - 1)].Get();
      ASSERT_TRUE(go);
      EXPECT_EQ(go->name, s.object);
      if (auto* id = go->GetComponent<WeaponID>()) {
        EXPECT_EQ(id->Weapon_ID, s.n);
      }
    }
    EXPECT_TRUE(Gun("Pistol")->isAvailable);
    EXPECT_FALSE(Gun("Rifle")->isAvailable);
    EXPECT_TRUE(Gun("Launcher")->isAvailable);
    EXPECT_TRUE(Gun("HeavyMachineGun")->isAvailable);
    EXPECT_TRUE(Gun("SniperRifle")->isAvailable);  // authored owned, the odd value leaves it
  }
}

// The two firearms sold in the shop: the heavy gun empties its long belt fast, the sniper rifle
// fires one slow heavy round and its scope closes the view in hard while aimed.
TEST_F(MissionTest, TheHeavyGunAndTheSniperRifleFireAndAimAsConfigured) {
  for (int n = 1; n <= 6; ++n) PlayerPrefs::SetInt("Weapon" + std::to_string(n), 1);
  MainMenuControllerSc::GameEnviroment = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(2.0f);
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  auto* handler = engine::FindObjectOfType<Korvane::WeaponHandler>();
  ASSERT_TRUE(player && handler);
  player->Inputs.usingMobileInputs = true;  // the test holds the inputs itself
  auto indexOf = [&](const std::string& name) {
    for (size_t i = 0; i < handler->Weapons.size(); ++i)
      if (handler->Weapons[i].WeaponObject->gameObject()->name == name) return static_cast<int>(i);
    return -1;
  };

  struct Case {
    const char* name;
    int magazine, reserve;
    int minShotsPerSecond, maxShotsPerSecond;
    float aimedFovBelow;
    int minDamage;
  } cases[] = {{"HeavyMachineGun", 100, 300, 11, 14, 55.0f, 10}, {"SniperRifle", 5, 30, 1, 2, 15.0f, 80}};
  int current = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int index = indexOf(c.name);
    ASSERT_GE(index, 0);
    handler->EquipWeapon(current, index);
    current = index;
    rt->RunSeconds(2.0f);
    auto* gun = Gun(c.name);
    ASSERT_EQ(Korvane::gc_AmmoManager::Instance->_currentWeapon.Get(), gun->transform());
    const Korvane::Shoot& shot = gun->shooterProperties;
    EXPECT_EQ(shot.currentAmmo, c.magazine);
    EXPECT_EQ(shot.totalAmmo, c.reserve);
    EXPECT_GE(gun->bulletHitProperties.minDamage, c.minDamage);

    player->Inputs.shootInput = true;
    rt->RunSeconds(1.0f);
    player->Inputs.shootInput = false;
    const int fired = c.magazine - shot.currentAmmo;
    EXPECT_GE(fired, c.minShotsPerSecond);
    EXPECT_LE(fired, c.maxShotsPerSecond);

    player->Inputs.ironsightInput = true;
    rt->RunSeconds(1.0f);
    EXPECT_LT(engine::Camera::main()->fieldOfView, c.aimedFovBelow);
    player->Inputs.ironsightInput = false;
    rt->RunSeconds(1.0f);
    EXPECT_GT(engine::Camera::main()->fieldOfView, 55.0f) << "back to the hip view";
  }
}

}  // namespace
}  // namespace missiontest

namespace missiontest {
namespace {

// A completed reward level gives its weapon on the level-complete panel, once; after an odd level
// the panel asks for a review. The change-weapon hint shows in the first level after a purchase.
TEST_F(MissionTest, LevelCompleteGivesTheRewardWeaponAndTheHintShowsOnce) {
  struct Case {
    const char* scene;
    int env, level;
    bool rewarded, review;
  } cases[] = {{"Dockyard_sample", 0, 10, true, false}, {"Hangar", 1, 10, true, false},
               {"Hangar", 1, 3, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("PurchasedGun", 1);
    MainMenuControllerSc::GameEnviroment = c.env;
    MainMenuControllerSc::SelectedLevel = c.level;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene, &error)) << error;
    rt->RunSeconds(0.5f);
    engine::GameObject* hint = nullptr;
    for (engine::Transform* t : engine::FindObjectOfType<Korvane::KorvaneFPSController>()->transform()->Find("HUD")->children())
      if (t->gameObject()->name == "ChangeGunTutorial") hint = t->gameObject();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->activeSelf()) << "first level after the purchase";
    EXPECT_EQ(PlayerPrefs::GetInt("ShowTutorial"), 1);

    engine::FindObjectOfType<GameController_Script>()->LevelComplete();
    rt->RunSeconds(0.2f);
    auto* rewards = engine::FindObjectOfType<GunUnlockScript>();
    ASSERT_TRUE(rewards);
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon2"), c.rewarded ? 1 : 0);
    EXPECT_EQ(rewards->GetComponent<engine::CanvasGroup>()->alpha(), c.rewarded ? 1.0f : 0.0f);
    if (c.rewarded) {
      EXPECT_EQ(rewards->GunNameText->text, "RIFLE");
    }
    auto* review = rewards->GetComponentInChildren<InAppReview>(true);
    ASSERT_TRUE(review);
    EXPECT_EQ(review->enabled(), c.review);
  }
  // The next level: the hint stays hidden.
  rt.reset();
  rt = std::make_unique<engine::Runtime>();
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(0.2f);
  engine::Transform* hint =
      engine::FindObjectOfType<Korvane::KorvaneFPSController>()->transform()->Find("HUD/ChangeGunTutorial");
  ASSERT_TRUE(hint);
  EXPECT_FALSE(hint->gameObject()->activeSelf());
  rt.reset();
  engine::AdOverlay::Clear();  // the review card the odd level asked for
}

}  // namespace
}  // namespace missiontest
