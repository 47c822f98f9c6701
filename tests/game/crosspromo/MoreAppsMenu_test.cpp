/*
 * Loads the real MainMenu scene with the network off and drives the promotion page by clicks at
 * screen positions instead of calling a button's Press. The test is one long sequence in which
 * each step relies on the one before: the page starts closed, is opened, sends a row's address to
 * the opener, is closed, and then the menu beneath it is clicked.
 */
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "engine/net/Network.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/ItemView.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/services/AdsIDS.h"
#include "support/UiDriver.h"

namespace promotest {
namespace {

using engine::Log;

using testsupport::FindPath;

class PromoMenuTest : public PromoTest {
 protected:
  // Finds the object by its scene path and hands it to the overload below. A failed ASSERT in
  // either one ends only the helper, and the test carries on.
  void Click(const std::string& path) {
    engine::GameObject* go = FindPath(path);
    ASSERT_TRUE(go) << path;
    Click(go);
  }
  void Click(engine::GameObject* go) {
    auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    ASSERT_TRUE(rect) << go->name;
    testsupport::ClickAt(*rt, testsupport::ScreenCentre(*rect));
  }
};

// The shipped menu with no network: the page's requests fail quietly with their log lines, its
// button opens the scene's list of the publisher's games, a row opens the store, the page
// closes, no tile shows and the menu still plays.
TEST_F(PromoMenuTest, TheShippedMenuOpensThePageOfflineAndStaysUsable) {
  // SetUp pointed the settings at the local test server; this drops those values again.
  CrossPromoSettings::Reset();  // the shipped settings
  AdsIDS::Reset();
  // Must come before the scene loads, because the handlers in it make their requests within the
  // first frames.
  engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
  engine::Screen::SetResolution(1280, 720, false);
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu", &error)) << error;
  RunFrames(10);
  EXPECT_TRUE(Log::Contains("MoreAppsPage: WWW error: network not reachable"));
  EXPECT_EQ(Log::Count("MoreAppsPageRectangle: WWW error: network not reachable"), 2) << "both tile handlers";
  EXPECT_EQ(FindPath("Canvas/NativeAdTile")->transform()->childCount(), 0);
  EXPECT_EQ(FindPath("Canvas/RectangleTile")->transform()->childCount(), 0);

  ASSERT_TRUE(FindPath("Canvas/MoreGamesButton")->activeSelf()) << "the scene's list has rows";
  engine::GameObject* window = FindPath("MoreAppsCanvas/MoreAppsPage/Window");
  EXPECT_FALSE(window->activeSelf());
  Click("Canvas/MoreGamesButton");
  EXPECT_TRUE(window->activeSelf());
  engine::GameObject* content = FindPath("MoreAppsCanvas/MoreAppsPage/Window/Box/List/Content");
  EXPECT_EQ(Rows(content), (std::vector<std::string>{"HILL RACER", "PEAK CLIMB", "STAR DRIFT", "DEEP DIVE"}));
  for (int i = 0; i < content->transform()->childCount(); ++i) {
    auto* view = content->transform()->GetChild(i)->gameObject()->GetComponent<MoreAppsPage::ItemView>();
    ASSERT_TRUE(view->icon && view->icon->sprite) << i << ": every shipped row has its icon";
  }
  // Row 0 is HILL RACER, so its identifier is the one expected in the store address.
  Click(content->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(opener->opened, (std::vector<std::string>{"market://details?id=com.studio.hillracer"}));
  Click("MoreAppsCanvas/MoreAppsPage/Window/Box/CloseButton");
  EXPECT_FALSE(window->activeSelf());

  // Set to 0 first, so that the 1 checked below can come only from the click.
  MainMenuControllerSc::GameEnviroment = 0;
  Click("Canvas/Enviroments/Enviroment2");
  EXPECT_EQ(MainMenuControllerSc::GameEnviroment, 1) << "the menu under the page still answers";
}

}  // namespace
}  // namespace promotest
