#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/mission/GameController_Script.h"
#include "game/mission/HealthScript.h"
#include "game/mission/LevelTarget.h"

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
}

}  // namespace
}  // namespace missiontest
