#include <gtest/gtest.h>

#include <cmath>

#include "MissionFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/mission/GameController_Script.h"
#include "game/mission/HealthScript.h"
#include "game/mission/LevelTarget.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ProjectilesPooler.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace missiontest {
namespace {

using engine::PlayerPrefs;

std::string TextOf(const std::string& path) {
  engine::GameObject* go = engine::ObjectOps::Find(path);
  auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<no " + path + ">";
}

// The whole road of a level in the shipped scenes: every target shot down, the level-complete
// panel pays, the cleared counter rises, time stops.
TEST_F(MissionTest, ShippedLevelsRunFromStartToLevelComplete) {
  struct Case {
    std::string scene;
    int env, level;
    std::string levelText;
  };
  for (const Case& c : {Case{"Hangar", 1, 2, "Level: 3"}, Case{"Dockyard_sample", 0, 3, "Level: 4"},
                        Case{"Dockyard_sample", 0, 6, "Level: 7"}}) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    PlayerPrefs::DeleteAll();
    MainMenuControllerSc::GameEnviroment = c.env;
    MainMenuControllerSc::SelectedLevel = c.level;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene, &error)) << error;
    rt->RunSeconds(2.1f);
    auto* gcs = engine::FindObjectOfType<GameController_Script>();
    ASSERT_TRUE(gcs);
    EXPECT_EQ(TextOf("HUD/LevelNumber"), c.levelText) << c.scene;
    const int total = gcs->TotalEnemies;
    EXPECT_GT(total, 0) << c.scene;
    EXPECT_EQ(TextOf("HUD/ZombieCount"), "Enemies: 0 / " + std::to_string(total));
    for (LevelTarget* target : engine::FindObjectsOfType<LevelTarget>())
      for (int hit = 0; hit < 4; ++hit) target->GetComponent<HealthScript>()->DecreaseHealth(10);
    EXPECT_EQ(gcs->EnemiesKilled, total) << "one kill per target, however often it is hit after death";
    rt->RunSeconds(3.2f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::GameObject* panel = engine::ObjectOps::Find("Panels/LevelCompletePanel");
    ASSERT_TRUE(panel) << c.scene;
    EXPECT_EQ(TextOf("Panels/LevelCompletePanel/CoinsText"), std::to_string(total * 50));
    EXPECT_EQ(TextOf("Panels/LevelCompletePanel/TotalKills"), std::to_string(total));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), total * 50);
    EXPECT_EQ(PlayerPrefs::GetInt("Env" + std::to_string(c.env) + "LevelCleared"), 1);
    EXPECT_FALSE(engine::ObjectOps::Find("HUD")) << "the HUD is switched off";
  }
}

TEST_F(MissionTest, PastTheLastLevelTheDockyardFallsBackToTheFirstScene) {
  MainMenuControllerSc::SelectedLevel = 41;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Dockyard_sample", &error)) << error;
  EXPECT_EQ(TextOf("HUD/LevelNumber"), "Level: 42");
  EXPECT_TRUE(engine::ObjectOps::Find("Panels/LoadingPanel"));
  rt->Tick();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu") << "back in the menu";
}

// Puts the player 4 m in front of the target, looking at its middle.
void StandBefore(Korvane::KorvaneFPSController& player, const engine::Vector3& at) {
  player.transform()->SetPosition(at + engine::Vector3(0.0f, -0.95f, -4.0f));
  Korvane::CameraController* rig = player.camController.Get();
  const float eye = rig->transform()->position().y;
  rig->xRot = rig->currentXRot = std::atan2(eye - at.y, 4.0f) * 57.2957795f;
  rig->yRot = rig->currentYRot = 0.0f;
}

// The shipped player in the shipped level: the first weapon is drawn, a shot on the trigger
// brings a target down through the same hit calls every target kind gets, and the owned
// rifle comes out on the next-weapon input.
TEST_F(MissionTest, ThePlayerShootsDownATargetAndSwitchesToTheRifle) {
  PlayerPrefs::SetInt("Weapon2", 1);  // the rifle is bought; the launcher is not
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(2.0f);  // numbered, first weapon drawn

  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  auto* handler = engine::FindObjectOfType<Korvane::WeaponHandler>();
  auto* ammo = Korvane::gc_AmmoManager::Instance.Get();
  auto* gcs = engine::FindObjectOfType<GameController_Script>();
  ASSERT_TRUE(player && handler && ammo && gcs);
  ASSERT_EQ(handler->Weapons.size(), 3u);
  EXPECT_EQ(ammo->_currentWeapon.Get(), handler->Weapons[0].WeaponObject.Get());
  EXPECT_EQ(TextOf("Player/Player HUD/WeaponHUD/CurrentAmmo"), "12");
  EXPECT_EQ(TextOf("Player/Player HUD/WeaponHUD/TotalAmmo"), "60");

  // Stand 4 m in front of a live target and look at its middle.
  LevelTarget* target = nullptr;
  for (LevelTarget* t : engine::FindObjectsOfType<LevelTarget>())
    if (!target) target = t;
  ASSERT_TRUE(target);
  ASSERT_TRUE(player->camController);
  StandBefore(*player, target->transform()->position());
  rt->RunFrames(2);

  const int killed = gcs->EnemiesKilled;
  player->Inputs.usingMobileInputs = true;  // the test holds the trigger, not the mouse
  player->Inputs.shootInput = true;
  rt->RunSeconds(1.0f);
  player->Inputs.shootInput = false;
  EXPECT_TRUE(target->isDead);
  EXPECT_EQ(gcs->EnemiesKilled, killed + 1);
  EXPECT_LT(ammo->currentWeaponCurrentAmmo, 12);
  EXPECT_EQ(TextOf("Player/Player HUD/WeaponHUD/CurrentAmmo"), std::to_string(ammo->currentWeaponCurrentAmmo));

  player->Inputs.nextWeaponInput = true;
  rt->RunFrames(1);
  player->Inputs.nextWeaponInput = false;
  rt->RunSeconds(1.5f);  // pistol holstered, rifle drawn
  EXPECT_EQ(ammo->_currentWeapon.Get(), handler->Weapons[1].WeaponObject.Get());
  EXPECT_TRUE(handler->Weapons[1].WeaponObject->gameObject()->activeSelf());
  EXPECT_FALSE(handler->Weapons[0].WeaponObject->gameObject()->activeSelf());
  EXPECT_EQ(TextOf("Player/Player HUD/WeaponHUD/CurrentAmmo"), "30");
}

// The launcher's shot is a projectile from the player's pool: it flies to the target, the hit
// goes through the same calls as a ray's, and the projectile goes back to the pool.
TEST_F(MissionTest, TheLauncherHitsATargetWithAPooledProjectile) {
  PlayerPrefs::SetInt("Weapon3", 1);
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(2.0f);
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  auto* handler = engine::FindObjectOfType<Korvane::WeaponHandler>();
  auto* pool = Korvane::ProjectilesPooler::Instance.Get();
  ASSERT_TRUE(player && handler && pool && player->camController);
  handler->EquipWeapon(0, 2);
  rt->RunSeconds(2.0f);
  ASSERT_EQ(Korvane::gc_AmmoManager::Instance->_currentWeapon.Get(), handler->Weapons[2].WeaponObject.Get());
  const size_t pooled = pool->PoolDictionary["Bullet"].size();

  LevelTarget* target = engine::FindObjectsOfType<LevelTarget>().front();
  auto* health = target->GetComponent<HealthScript>();
  const int before = health->Health;
  StandBefore(*player, target->transform()->position());
  rt->RunFrames(2);
  player->Inputs.usingMobileInputs = true;
  player->Inputs.shootInput = true;
  rt->RunFrames(2);
  player->Inputs.shootInput = false;
  EXPECT_EQ(pool->PoolDictionary["Bullet"].size(), pooled - 1) << "one projectile in flight";
  rt->RunSeconds(1.0f);
  EXPECT_EQ(health->Health, before - 10);
  EXPECT_EQ(pool->PoolDictionary["Bullet"].size(), pooled) << "back in the pool after the hit";
}

}  // namespace
}  // namespace missiontest
