/*
 * Checks that the components placed in scenes to bring up ads ask the ad manager for the right
 * thing at the right moment. A test usually makes the manager, sets switches in PlayerPrefs, then
 * enables a placement and reads what the fake ad network behind `ads` recorded: banners requested,
 * shows and hides. That record keeps destroyed banners, so a growing count means a new request and
 * a steady one means reuse. Delays are passed by running game time on `rt`. The last two tests
 * load shipped scenes and check that the placements are wired there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AdsFixture.h"
#include "engine/net/Network.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/mission/Starter.h"
#include "game/services/AdsIDS.h"
#include "game/services/AdsTestingScript.h"
#include "game/services/CheckForInternet.h"
#include "game/services/GamePlayBannerAds.h"
#include "game/services/RateUsDialog.h"
#include "game/services/ShowBigBanner.h"
#include "game/services/ShowBigBannerStartUp.h"
#include "game/services/ShowCenterTopBanner.h"
#include "game/services/ShowInterOnEnable.h"

namespace adstest {

using engine::Log;
using engine::PlayerPrefs;

// A placement on an object of its own, switched off until the test shows it.
template <class P>
engine::GameObject* Placement(P** out = nullptr) {
  auto* go = engine::GameObject::Create(P::StaticType().name);
  // Switched off before the component is added, so that the first SetActive(true) in a test is
  // also the first time the placement is enabled.
  go->SetActive(false);
  P* p = go->template AddComponent<P>();
  if (out) *out = p;
  return go;
}

TEST_F(AdsTest, APanelShownAndHiddenAgainMakesOneBigBannerAndShowsAndHidesIt) {
  MakeManager();
  Switches(1);
  engine::GameObject* panel = Placement<ShowBigBanner>();
  for (int i = 0; i < 3; ++i) {
    panel->SetActive(true);
    panel->SetActive(false);
  }
  ASSERT_EQ(ads->banners.size(), 1u);
  EXPECT_EQ(ads->banners[0]->position, engine::AdPosition::BottomLeft);
  // Three rounds give two shows because the first enabling requests the banner, which does not
  // count as a show; rounds two and three show the existing one. Each round ends in a hide, hence
  // three.
  EXPECT_EQ(ads->banners[0]->shows, 2);
  EXPECT_EQ(ads->banners[0]->hides, 3);

  // The start-up variant waits 5 s after it is enabled.
  IAdManager::Instance->DestroyBigBanner();
  engine::GameObject* startUp = Placement<ShowBigBannerStartUp>();
  startUp->SetActive(true);
  // Stops at 4.5 s, where the count must still be 1 (the destroyed banner stays in the record),
  // then goes on to 5.5 s, past the delay, where the second request must have been made.
  rt->RunSeconds(ShowBigBannerStartUp::kDelay - 0.5f);
  EXPECT_EQ(ads->banners.size(), 1u);
  rt->RunSeconds(1.0f);
  EXPECT_EQ(ads->banners.size(), 2u);
}

TEST_F(AdsTest, TheMenuBannerPlacementAndTheStarterShowTheCentreBanner) {
  IAdManager* m = MakeManager();
  PlayerPrefs::SetInt("IsMMBanner", 1);
  // Puts a left banner up first, so that the null view checked below proves that showing the
  // centre banner takes the left one away.
  m->ShowLeftTopBanner();
  engine::GameObject* menu = Placement<ShowCenterTopBanner>();
  menu->SetActive(true);
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDCenterTop).size(), 1u);
  EXPECT_EQ(m->leftTopBannerScript->bannerViewLeftTop, nullptr);
  menu->SetActive(false);
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDCenterTop)[0]->hides, 1);

  // With the centre banner gone, the Starter's call has to request a new one, which the count can
  // show; a banner still standing could simply be shown again.
  m->DestroyCenterBannerOnly();
  auto* go = engine::GameObject::Create("Starter");
  go->AddComponent<Starter>()->sceneName = "";  // loads nothing that exists; only its banner call counts
  // The two runs bracket the Starter's banner call: none by 4.5 s, one by 5.5 s.
  rt->RunSeconds(4.5f);
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDCenterTop).size(), 1u);
  rt->RunSeconds(1.0f);
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDCenterTop).size(), 2u);
}

TEST_F(AdsTest, AnEndScreenShowsAnInterstitialUnlessAdsAreRemoved) {
  IAdManager* m = MakeManager();
  Switches(1);
  // The manager requests its first interstitial only after this delay, so there is no object to
  // take hold of before it has passed.
  rt->RunSeconds(AdmobInterstitial::kFirstRequestDelay + 0.1f);
  // Held by a copy of the owning pointer, so the fake stays alive for the later checks whatever
  // the manager does with its own.
  auto loaded = m->admobInterstitial->interstitial;
  auto* fake = static_cast<FakeInterstitial*>(loaded.get());
  fake->loaded = true;
  engine::GameObject* screen = Placement<ShowInterOnEnable>();
  screen->SetActive(true);
  EXPECT_EQ(fake->shows, 1);
  screen->SetActive(false);
  // The same screen and the same loaded interstitial have just produced a show, so a count that
  // stays at 1 comes from the stored RemoveAds value.
  PlayerPrefs::SetInt("RemoveAds", RateUsDialog::kMarker);
  screen->SetActive(true);
  EXPECT_EQ(fake->shows, 1);
}

// By "IsGPBanner": which top banner the level asks for, and its background only when that banner
// had loaded before (a second visit of the level).
TEST_F(AdsTest, TheLevelBannerFollowsTheRemoteChoice) {
  IAdManager* m = MakeManager();
  PlayerPrefs::SetInt("IsMMBanner", 1);
  struct Case {
    int choice;
    const char* unit;  // requested, or null
  } cases[] = {{0, nullptr}, {1, AdsIDS::bannerIDRightTop.c_str()}, {2, AdsIDS::bannerIDLeftTop.c_str()}, {3, nullptr}};
  // Each choice starts from the state a player brings from the menu: no banner but the centre one.
  // `before` is taken after that request, so choices 0 and 3 must add nothing to it.
  for (const Case& c : cases) {
    m->DestoryAllBanners();
    m->ShowCenterTopBanner();
    const size_t before = ads->banners.size();
    PlayerPrefs::SetInt("IsGPBanner", c.choice);
    for (int visit = 0; visit < 2; ++visit) {
      auto* level = engine::GameObject::Create("Level");
      auto* smart = engine::GameObject::Create("SmartBannerBg");
      auto* standard = engine::GameObject::Create("DefaultBannerBg");
      // For choice 0 the backgrounds start visible, so finding them hidden proves that the
      // placement switched them off. For the other choices they start hidden, so one that is
      // visible was switched on by the placement.
      smart->SetActive(c.choice == 0);
      standard->SetActive(c.choice == 0);
      auto* placement = level->AddComponent<GamePlayBannerAds>();
      placement->smartBannerBg = smart;
      placement->defaultBannerBG = standard;
      rt->Tick();
      if (c.unit) {
        EXPECT_EQ(ads->BannersOf(c.unit).size(), 1u) << c.choice;
        EXPECT_EQ(m->centerTopBannerScript->bannerViewCenterTop, nullptr) << c.choice;
        // Choice 1 goes with the smart background and choice 2 with the default one. On visit 0
        // the banner is requested but not loaded, so the background stays off; on visit 1 the load
        // reported below has happened, so it comes on.
        EXPECT_EQ((c.choice == 1 ? smart : standard)->activeSelf(), visit == 1) << c.choice << " visit " << visit;
        // the network reports the first one loaded before the second visit
        auto requested = ads->BannersOf(c.unit).back();
        requested->OnAdLoaded();
        rt->Tick();
      } else {
        EXPECT_EQ(ads->banners.size(), before) << c.choice;
        EXPECT_FALSE(smart->activeSelf()) << c.choice;
        EXPECT_FALSE(standard->activeSelf()) << c.choice;
      }
      // Only the level's objects go; the manager and its banners stay. That is why the second
      // visit finds a loaded banner and the request count for the unit remains 1.
      for (auto* go : {level, smart, standard}) engine::DestroyImmediate(go);
    }
    if (c.choice == 0) {
      // At least one hide rather than exactly one, because two visits have run against the same
      // centre banner.
      EXPECT_GE(ads->BannersOf(AdsIDS::bannerIDCenterTop).back()->hides, 1);
    }
  }
}

TEST_F(AdsTest, PlacementsWithoutAManagerDoNothing) {
  // The switches are on and the level banner choice is a valid one, so the missing manager is the
  // one thing left that can keep the placements quiet.
  Switches(1);
  PlayerPrefs::SetInt("IsGPBanner", 1);
  auto* level = engine::GameObject::Create("Level");
  auto* bg = engine::GameObject::Create("SmartBannerBg");
  bg->SetActive(false);
  level->AddComponent<GamePlayBannerAds>()->smartBannerBg = bg;
  for (engine::GameObject* p : {Placement<ShowBigBanner>(), Placement<ShowCenterTopBanner>(), Placement<ShowInterOnEnable>()}) {
    p->SetActive(true);
    p->SetActive(false);
  }
  rt->RunFrames(2);
  EXPECT_TRUE(ads->banners.empty());
  EXPECT_FALSE(bg->activeSelf());
}

TEST_F(AdsTest, TheBannerStripFollowsTheNetwork) {
  for (bool online : {true, false}) {
    engine::Network::SetReachability(online ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                            : engine::NetworkReachability::NotReachable);
    auto* strip = engine::GameObject::Create("Strip");
    // The strip starts in the opposite of the expected state, so the check passes only if the
    // component really changes it.
    strip->SetActive(!online);
    engine::GameObject::Create("Check")->AddComponent<CheckForInternet>()->blackBgForBanner = strip;
    rt->Tick();
    EXPECT_EQ(strip->activeSelf(), online);
  }
}

TEST_F(AdsTest, TheAdsTestScreenLogsRewardsOnlyWhileEnabledAndIsNotShipped) {
  IAdManager* m = MakeManager();
  AdsTestingScript* screen = nullptr;
  engine::GameObject* go = Placement<AdsTestingScript>(&screen);
  go->SetActive(true);
  rt->Tick();
  m->RewardedAdDone();
  go->SetActive(false);
  m->RewardedAdDone();
  go->SetActive(true);
  m->RewardedAdDone();
  // Three rewards are reported: while enabled, while disabled and after enabling again, which
  // gives 1 + 0 + 1 = 2 lines. A listener left behind by the disabling would give 1 + 1 + 2 = 4.
  EXPECT_EQ(Log::Count("Give Me Reward, Son"), 2);

  std::string text, error;
  ASSERT_TRUE(engine::ContentPaths::ReadText("build.json", text, error)) << error;
  const nlohmann::json build = nlohmann::json::parse(text);
  for (const auto& entry : build["scenes"]) {
    // An entry of the build list is either a plain path or an object with a "path" field.
    const std::string path = entry.is_string() ? entry.get<std::string>() : entry["path"].get<std::string>();
    std::string scene;
    ASSERT_TRUE(engine::ContentPaths::ReadText(path, scene, error)) << error;
    // The quotes are part of the search, so a longer name that merely contains this one does not
    // match.
    EXPECT_EQ(scene.find("\"AdsTestingScript\""), std::string::npos) << path << " is in the build list";
  }
}

// The shipped menu carries the manager with its eight ad components, its top banner placement
// and the remote configuration; coming back to it keeps the one manager.
TEST_F(AdsTest, TheShippedMenuShowsItsBannerAndKeepsOneManagerAcrossLoads) {
  // Stored before the load, because the menu's placement asks for its banner as the scene comes
  // up.
  PlayerPrefs::SetInt("IsMMBanner", 1);
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu", &error)) << error;
  rt->Tick();
  IAdManager* m = IAdManager::Instance.Get();
  ASSERT_TRUE(m);
  for (bool wired : {bool(m->leftTopBannerScript), bool(m->rightTopBannerScript), bool(m->centerTopBannerScript),
                     bool(m->bigBannerScript), bool(m->admobInterstitial), bool(m->admobInterstitialNoMediation),
                     bool(m->admobRewardedScript), bool(m->videoAdScript)})
    EXPECT_TRUE(wired);
  // The two types are related by inheritance, as the cast shows, so one component could fill both
  // fields; the menu has to carry two separate ones.
  EXPECT_NE(m->admobInterstitial.Get(), static_cast<AdmobInterstitial*>(m->admobInterstitialNoMediation.Get()));
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDCenterTop).size(), 1u);
  // Two more loads bring the menu's own manager in again each time. The frames after each load
  // leave time for such a duplicate to go before the managers are counted.
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu", &error)) << error;
    rt->RunFrames(2);
  }
  EXPECT_EQ(IAdManager::Instance.Get(), m);
  EXPECT_EQ(engine::FindObjectsOfType<IAdManager>().size(), 1u);
  EXPECT_EQ(ads->initializations, 1);
  // Counted only after the request delay: three loads must still lead to a single rewarded
  // request, since one manager is left to make it.
  rt->RunSeconds(AdmobRewardedAd::kFirstRequestDelay + 0.1f);
  EXPECT_EQ(ads->rewardeds.size(), 1u);
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDCenterTop).size(), 1u) << "shown again, not requested again";
}

// A level entered from the menu: its banner by the remote choice, an interstitial on its end
// screens, the big banner while paused.
TEST_F(AdsTest, TheShippedLevelsCarryTheirPlacements) {
  Switches(1);
  PlayerPrefs::SetInt("IsGPBanner", 2);
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu", &error)) << error;
  rt->RunSeconds(AdmobInterstitial::kFirstRequestDelay + 0.1f);
  IAdManager* m = IAdManager::Instance.Get();
  ASSERT_TRUE(m && m->admobInterstitial->interstitial);
  // Marked as loaded once, and this lasts for the three levels below, which show the same
  // manager's interstitial again and again.
  static_cast<FakeInterstitial*>(m->admobInterstitial->interstitial.get())->loaded = true;
  for (const char* level : {"Dockyard_sample", "Hangar", "SoldierGame"}) {
    MainMenuControllerSc::GameEnviroment = std::string(level) == "Hangar" ? 1 : 0;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(level, &error)) << error;
    rt->RunFrames(3);
    EXPECT_NE(m->leftTopBannerScript->bannerViewLeftTop, nullptr) << level;
    EXPECT_EQ(m->centerTopBannerScript->bannerViewCenterTop, nullptr) << level;
    auto* fake = static_cast<FakeInterstitial*>(m->admobInterstitial->interstitial.get());
    // The count runs on from level to level, so the check uses the difference: one show for each
    // of the two end panels.
    const int shows = fake->shows;
    for (const char* panel : {"LevelFailedPanel", "LevelCompletePanel"}) {
      engine::GameObject* p = engine::ObjectOps::Find("Panels")->transform()->Find(panel)->gameObject();
      p->SetActive(true);
      p->SetActive(false);
    }
    EXPECT_EQ(fake->shows - shows, 2) << level;
    const size_t banners = ads->BannersOf(AdsIDS::bigBannerID).size();
    engine::GameObject* pause = engine::ObjectOps::Find("Panels")->transform()->Find("PausePanel")->gameObject();
    pause->SetActive(true);
    // A pause may request the big banner or reuse the one from an earlier level, so the count may
    // grow by one at most. The check after it keeps back() from being called on an empty list.
    EXPECT_LE(ads->BannersOf(AdsIDS::bigBannerID).size(), banners + 1) << level;
    ASSERT_FALSE(ads->BannersOf(AdsIDS::bigBannerID).empty()) << level;
    EXPECT_EQ(ads->BannersOf(AdsIDS::bigBannerID).back()->position, engine::AdPosition::BottomLeft);
    pause->SetActive(false);
  }
}

}  // namespace adstest
