#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/scene/SceneManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace menutest {
namespace {

std::string ActiveSceneName() { return engine::SceneManager::GetActiveScene().name; }

// The road a player takes: the first scene of the build is the menu; HANGAR, the second level,
// PLAY; the level comes up through the loading screen with that level; pause, MENU, and the menu
// is back. Every press goes through the input layer onto the shipped buttons.
TEST_F(MenuTest, MenuToLevelAndBackThroughTheShippedButtons) {
  engine::PlayerPrefs::SetInt("Env1LevelCleared", 1);
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::BuildList::NameOf(0), &error)) << error;
  rt->Tick();
  ASSERT_EQ(ActiveSceneName(), "MainMenu");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);

  Click("Canvas/Enviroments/Enviroment2");
  Click("Canvas/LevelsParent/LevelBtn (2)");
  Click("Canvas/PlayButton");
  EXPECT_TRUE(engine::LoadingScreen::IsShowing());
  EXPECT_EQ(engine::LoadingScreen::SceneName(), "Hangar");
  ASSERT_TRUE(TickUntil([] { return ActiveSceneName() == "Hangar"; }));
  EXPECT_EQ(MainMenuControllerSc::GameEnviroment, 1);
  EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 1);
  EXPECT_EQ(TextOf("Level HUD/LevelNumber"), "Level: 2");

  // The pause button comes back once the level's cutscenes are over.
  ASSERT_TRUE(TickUntil([] {
    engine::GameObject* pause = Find("Level HUD/PauseButton");
    return pause && pause->activeInHierarchy();
  }));
  Click("Level HUD/PauseButton");
  ASSERT_TRUE(Get("Panels/PausePanel").activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Click("Panels/PausePanel/MenuButton");
  ASSERT_TRUE(TickUntil([] { return ActiveSceneName() == "MainMenu"; }));
  rt->Tick();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Find("Panels/PausePanel"));
  EXPECT_EQ(MainMenuControllerSc::GameEnviroment, 0) << "the menu starts on environment 0 again";
  EXPECT_TRUE(Find("Canvas/PlayButton"));
}

// The SOLDIERS tab plays the soldier mode at the chosen level, and its progress has a counter of
// its own (environment 2).
TEST_F(MenuTest, TheSoldiersTabPlaysTheSoldierModeAtTheChosenLevel) {
  engine::PlayerPrefs::SetInt("Env2LevelCleared", 2);
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::BuildList::NameOf(0), &error)) << error;
  rt->Tick();
  Click("Canvas/Enviroments/Enviroment3");
  EXPECT_EQ(MainMenuControllerSc::GameEnviroment, 2);
  EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 2);
  EXPECT_TRUE(Get("Canvas/Enviroments/Enviroment3/Arrow").activeSelf());
  EXPECT_FALSE(Get("Canvas/Enviroments/Enviroment1/Arrow").activeSelf());
  EXPECT_EQ(TextOf("Canvas/LevelsParent/LevelBtn (2)/LevelNumberText"), "3 - 2");
  Click("Canvas/LevelsParent/LevelBtn (2)");
  Click("Canvas/PlayButton");
  EXPECT_EQ(engine::LoadingScreen::SceneName(), "SoldierGame");
  ASSERT_TRUE(TickUntil([] { return ActiveSceneName() == "SoldierGame"; }));
  EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 1);
  EXPECT_EQ(TextOf("Level HUD/LevelNumber"), "Level: 2");
}

// The MENU buttons of the two end panels of both level scenes lead to the menu as well.
TEST_F(MenuTest, TheEndPanelsMenuButtonsLeadToTheMenu) {
  for (const char* scene : {"Dockyard_sample", "Hangar"}) {
    for (const char* panel : {"Panels/LevelCompletePanel", "Panels/LevelFailedPanel"}) {
      SCOPED_TRACE(std::string(scene) + " " + panel);
      rt.reset();
      rt = std::make_unique<engine::Runtime>();
      MainMenuControllerSc::GameEnviroment = std::string(scene) == "Hangar" ? 1 : 0;
      std::string error;
      ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, &error)) << error;
      rt->RunSeconds(4.0f);  // past the opening fade and the cutscenes
      Get(panel).SetActive(true);  // as the level's end events show it
      engine::Time::SetTimeScale(0.0f);
      rt->Tick();
      Click(std::string(panel) + "/MenuButton");
      ASSERT_TRUE(TickUntil([] { return ActiveSceneName() == "MainMenu"; }));
      EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
  }
}

}  // namespace
}  // namespace menutest
