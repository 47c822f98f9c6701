#include "game/menus/MainMenuControllerSc.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "MenuFixture.h"
#include "engine/input/KeyCode.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "game/menus/LevelBtnScript.h"
#include "game/services/AdsIDS.h"
#include "support/UiDriver.h"

namespace menutest {
namespace {

using engine::Log;
using engine::PlayerPrefs;

constexpr int kButtons = 10;  // level buttons of the shipped menu

std::string LevelButton(int p) { return "Canvas/LevelsParent/LevelBtn (" + std::to_string(p + 1) + ")"; }

struct ButtonView {
  bool interactable, locked, selected;
  std::string label;
};

ButtonView ViewOf(int p) {
  engine::GameObject& go = MenuTest::Get(LevelButton(p));
  auto* script = go.GetComponent<LevelBtnScript>();
  return {go.GetComponent<engine::Button>()->interactable, script->LowerPortionImage->gameObject()->activeSelf(),
          script->Selected->activeSelf(), script->LevelNumberText->text};
}

// Which levels can be chosen and which is preselected, from the cleared counter of the chosen
// environment only, for both environments; the environment is chosen with its button.
TEST_F(MenuTest, LevelsUpToTheFirstUnclearedOneUnlockAndItIsPreselected) {
  struct Case {
    int env, cleared;
  } cases[] = {{0, 0}, {0, 3}, {0, kButtons}, {0, kButtons + 4}, {1, 0}, {1, 3}, {1, kButtons}, {1, kButtons + 4}};
  for (const Case& c : cases) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Env" + std::to_string(c.env) + "LevelCleared", c.cleared);
    // The other environment's counter must not matter (environment 0's shows first, and its
    // lifted lock images would stay lifted; that is the next test).
    PlayerPrefs::SetInt("Env" + std::to_string(1 - c.env) + "LevelCleared", c.env == 0 ? 5 : 0);
    LoadMenu();
    if (c.env == 1) Click("Canvas/Enviroments/Enviroment2");
    SCOPED_TRACE("env " + std::to_string(c.env) + " cleared " + std::to_string(c.cleared));
    EXPECT_EQ(MainMenuControllerSc::GameEnviroment, c.env);
    EXPECT_EQ(MainMenuControllerSc::SelectedLevel, c.cleared);
    EXPECT_EQ(Get("Canvas/Enviroments/Enviroment1/Arrow").activeSelf(), c.env == 0);
    EXPECT_EQ(Get("Canvas/Enviroments/Enviroment2/Arrow").activeSelf(), c.env == 1);
    for (int p = 0; p < kButtons; ++p) {
      const ButtonView v = ViewOf(p);
      EXPECT_EQ(v.interactable, p <= c.cleared) << p;
      EXPECT_EQ(v.locked, p > c.cleared) << p;
      EXPECT_EQ(v.selected, p == c.cleared) << p;
      EXPECT_EQ(v.label, std::to_string(c.env + 1) + " - " + std::to_string(p + 1));
    }
  }
}

// One set of buttons serves both environments, and a lock image once lifted is never put back:
// going from an environment with three levels cleared to a fresh one relocks the buttons but
// leaves their lock images off.
TEST_F(MenuTest, SwitchingEnvironmentsRelocksButtonsButNeverPutsTheLockImagesBack) {
  PlayerPrefs::SetInt("Env0LevelCleared", 3);
  LoadMenu();
  Click("Canvas/Enviroments/Enviroment2");
  for (int p = 0; p < kButtons; ++p) {
    const ButtonView v = ViewOf(p);
    EXPECT_EQ(v.interactable, p == 0) << p;
    EXPECT_EQ(v.locked, p > 3) << p;
    EXPECT_EQ(v.selected, p == 0) << p;
  }
  Click("Canvas/Enviroments/PreviousEnviroment");
  EXPECT_EQ(MainMenuControllerSc::GameEnviroment, 0);
  EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 3);
}

TEST_F(MenuTest, FirstStartOwnsWeaponOneShowsNoCoinsAndRunsTime) {
  engine::Time::SetTimeScale(0.0f);
  LoadMenu();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon1"), 1);
  EXPECT_EQ(TextOf("Canvas/Coins/CoinText1"), "0");
  // Written at every start, whatever was stored.
  rt.reset();
  rt = std::make_unique<engine::Runtime>();
  PlayerPrefs::SetInt("Weapon1", 7);
  PlayerPrefs::SetInt("Coins", 250);
  LoadMenu();
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon1"), 1);
  EXPECT_EQ(TextOf("Canvas/Coins/CoinText1"), "250");
}

TEST_F(MenuTest, ALevelButtonChoosesTheLevelNotTheEnvironment) {
  PlayerPrefs::SetInt("Env1LevelCleared", 3);
  LoadMenu();
  Click("Canvas/Enviroments/NextEnviroment");
  ASSERT_EQ(MainMenuControllerSc::SelectedLevel, 3);
  Click(LevelButton(1));
  EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 1);
  EXPECT_EQ(MainMenuControllerSc::GameEnviroment, 1);
  for (int p = 0; p < kButtons; ++p) EXPECT_EQ(ViewOf(p).selected, p == 1) << p;
  Tap(LevelButton(2));  // a finger does the same
  EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 2);
  Click(LevelButton(6));  // locked
  EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 2);
  EXPECT_TRUE(ViewOf(2).selected);
  EXPECT_EQ(MainMenuControllerSc::GameEnviroment, 1);
}

TEST_F(MenuTest, LevelButtonsAreNumberedByTheirOrder) {
  LoadMenu();
  for (int p = 0; p < kButtons; ++p) EXPECT_EQ(Get(LevelButton(p)).GetComponent<LevelBtnScript>()->LevelNumber, p);
}

// The P shortcut pays a reward only with the debug keys on.
TEST_F(MenuTest, ThePKeyPaysOnlyWithDebugKeysOn) {
  LoadMenu();
  for (const bool on : {false, true}) {
    AdsIDS::debugKeys = on;
    testsupport::PressKey(*rt, engine::KeyCode::P);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), MainMenuControllerSc::kRewardCoins);
  EXPECT_EQ(TextOf("Canvas/Coins/CoinText1"), "100");
  EXPECT_EQ(TextOf("RewardCanvas/RewardPanel/Box/CoinText2"), "100");
}

TEST_F(MenuTest, TheRewardIsStoredClampedToZeroAndIntMax) {
  struct Case {
    int stored, expected;
  } cases[] = {{0, 100}, {-500, 100}, {INT_MAX - 50, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MIN, 100}};
  LoadMenu();
  auto* menu = engine::FindObjectOfType<MainMenuControllerSc>();
  ASSERT_TRUE(menu);
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("Coins", c.stored);
    menu->OnRewardComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.expected) << c.stored;
    EXPECT_EQ(TextOf("Canvas/Coins/CoinText1"), std::to_string(c.expected));
  }
}

// Records the links handed to the platform instead of opening them.
class RecordingOpener : public engine::UrlOpener {
 public:
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

TEST_F(MenuTest, LinkButtonsOpenTheConfiguredWebLinksOnly) {
  auto opener = std::make_shared<RecordingOpener>();
  engine::Services::Get().SetUrlOpener(opener);
  LoadMenu();
  Click("Canvas/RateButton");
  Click("Canvas/MoreGamesButton");  // opens the more-apps page, which links the developer page
  Click("MoreAppsCanvas/MoreAppsPage/Window/Box/AllGamesButton");
  Click("MoreAppsCanvas/MoreAppsPage/Window/Box/CloseButton");
  Click("Canvas/PrivacyButton");
  EXPECT_EQ(opener->opened, (std::vector<std::string>{AdsIDS::rateUsURL, AdsIDS::moreGamesURL, AdsIDS::privacyPolicyURL}));
  for (const std::string& url : opener->opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;

  // A link that is not http(s) is never handed on, however it got into the settings.
  opener->opened.clear();
  for (const char* bad : {"market://details?id=com.example.game", "file:///etc/passwd", "javascript:alert(1)", ""}) {
    AdsIDS::rateUsURL = bad;
    Log::Clear();
    Click("Canvas/RateButton");
    EXPECT_TRUE(Log::Contains("not an http(s) link")) << bad;
  }
  EXPECT_TRUE(opener->opened.empty());
}

TEST_F(MenuTest, QuitAsksTheRuntimeToStop) {
  LoadMenu();
  EXPECT_FALSE(rt->quitRequested());
  Click("Canvas/QuitButton");
  EXPECT_TRUE(rt->quitRequested());
}

}  // namespace
}  // namespace menutest
