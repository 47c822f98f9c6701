#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/input/Cursor.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/mission/GameOver.h"

namespace menutest {
namespace {

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

// After the player's death the game-over overlay takes any key or tap as a restart once its
// delay is over; a click on the failed panel's MENU button is the button's, and leads to the
// menu without the level loading again first. The pointer is free for it.
TEST_F(MenuTest, TheFailedPanelsMenuButtonIsReachableOverTheGameOverOverlay) {
  MainMenuControllerSc::GameEnviroment = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(4.0f);
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  ASSERT_TRUE(player);
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked) << "locked while playing";
  player->Health.OnDamage(1000);
  rt->RunSeconds(5.0f);
  ASSERT_TRUE(Find("Panels/LevelFailedPanel")) << "the failed panel is up";
  ASSERT_TRUE(Korvane::GameOver::Instance && Korvane::GameOver::Instance->canRestart) << "taps restart by now";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None) << "free for the panel's buttons";
  EXPECT_TRUE(engine::Cursor::visible());

  engine::GameObject::Create("ThisRunOfTheLevel");  // gone once the level loads again
  Click("Panels/LevelFailedPanel/MenuButton");
  bool reloaded = false;
  ASSERT_TRUE(TickUntil([&] {
    if (ActiveScene() == "Hangar" && !Find("ThisRunOfTheLevel")) reloaded = true;
    return ActiveScene() == "MainMenu";
  }));
  EXPECT_FALSE(reloaded) << "the level came up again on the way to the menu";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// A tap beside the panel's buttons is still the overlay's: the level loads again.
TEST_F(MenuTest, ATapBesideTheFailedPanelsButtonsRestartsTheLevel) {
  MainMenuControllerSc::GameEnviroment = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(4.0f);
  Korvane::KorvaneFPSController::Instance->Health.OnDamage(1000);
  rt->RunSeconds(5.0f);
  engine::GameObject::Create("ThisRunOfTheLevel");
  Click("Panels/LevelFailedPanel/Title");
  ASSERT_TRUE(TickUntil([&] { return !Find("ThisRunOfTheLevel"); }, 20));
  EXPECT_EQ(ActiveScene(), "Hangar");
}

}  // namespace
}  // namespace menutest
