#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/net/Network.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAds.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/services/AdmobRewardedAd.h"
#include "game/services/IAdManager.h"

namespace menutest {
namespace {

using engine::Log;
using engine::PlayerPrefs;

const char* kOpen = "Canvas/RewardButton";
const char* kWatch = "RewardCanvas/RewardPanel/Box/WatchButton";
const char* kClose = "RewardCanvas/RewardPanel/Box/CloseButton";

// The shipped menu over a quick simulated ad network, with rewarded videos switched on as the
// remote configuration does, waiting until the first rewarded ad has loaded.
class RewardTest : public MenuTest {
 protected:
  void Start(float videoSeconds, bool watchToTheEnd = true) {
    engine::SimulatedAdsSettings s;
    s.initDelaySeconds = 0.01f;
    s.loadDelaySeconds = 0.01f;
    s.rewardedCountdownSeconds = videoSeconds;
    s.headlessWatchesToTheEnd = watchToTheEnd;
    engine::Services::Get().SetAds(std::make_shared<engine::SimulatedAds>(s));
    PlayerPrefs::SetInt("lsRewarded", 1);
    LoadMenu();
    rt->RunSeconds(AdmobRewardedAd::kFirstRequestDelay);
    ASSERT_TRUE(WaitLoaded());
  }
  bool WaitLoaded() {
    return TickUntil([] {
      auto* ad = engine::FindObjectOfType<AdmobRewardedAd>();
      return ad && ad->IsLoaded();
    });
  }
  int Coins() const { return PlayerPrefs::GetInt("Coins"); }
  bool PanelUp() { return Get("RewardCanvas/RewardPanel").activeSelf(); }
  // Waits until the network reports the video closed, then a few frames more.
  void WaitClosed(int closes) {
    EXPECT_TRUE(TickUntil([closes] { return Log::Count("HandleRewardedAdClosed event received") >= closes; }));
    rt->RunFrames(10);
  }
};

TEST_F(RewardTest, TwoTapsOnOneVideoPayOnce) {
  Start(0.2f);
  Click(kOpen);
  ASSERT_TRUE(PanelUp());
  Click(kWatch);
  Click(kWatch);  // the video is already up; the second tap must not subscribe again
  EXPECT_EQ(IAdManager::OnRewardedAdCompleteEvent.Count(engine::FindObjectOfType<MainMenuControllerSc>()), 1);
  WaitClosed(1);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Log::Count("Rewarded Ad Completed"), 1);
  EXPECT_EQ(TextOf("Canvas/Coins/CoinText1"), "100");
  EXPECT_FALSE(PanelUp()) << "the reward's event list closes the panel";
  EXPECT_FALSE(IAdManager::OnRewardedAdCompleteEvent.HasSubscribers());
}

TEST_F(RewardTest, TwoCompletedVideosPayOneHundredEach) {
  Start(0.1f);
  for (int video = 1; video <= 2; ++video) {
    Click(kOpen);
    Click(kWatch);
    WaitClosed(video);
    EXPECT_EQ(Coins(), 100 * video);
    ASSERT_TRUE(WaitLoaded()) << "the next video loads after a close";
  }
  EXPECT_EQ(TextOf("RewardCanvas/RewardPanel/Box/CoinText2"), "200");
}

TEST_F(RewardTest, ClosingThePanelBeforeTheVideoCompletesPaysNothing) {
  Start(0.5f);
  Click(kOpen);
  Click(kWatch);
  Click(kClose);
  EXPECT_FALSE(PanelUp());
  WaitClosed(1);
  EXPECT_EQ(Log::Count("Rewarded Ad Completed"), 1) << "the network paid";
  EXPECT_EQ(Coins(), 0) << "but the menu no longer listened";
}

TEST_F(RewardTest, AVideoLeftHalfwayPaysNothingAndKeepsTheOfferOpen) {
  Start(0.4f, false);
  Click(kOpen);
  Click(kWatch);
  WaitClosed(1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Log::Count("Rewarded Ad Completed"), 0);
  EXPECT_TRUE(IAdManager::OnRewardedAdCompleteEvent.HasSubscribers()) << "until the panel is closed";
  Click(kClose);
  EXPECT_FALSE(IAdManager::OnRewardedAdCompleteEvent.HasSubscribers());
}

// Each visit of the menu brings an ad manager; the first one, which outlives scene loads, stays
// and the later ones go, so a video watched after coming back to the menu is still reported, and
// paid, once.
TEST_F(RewardTest, ComingBackToTheMenuLeavesOneManagerAndOneReward) {
  Start(0.1f);
  IAdManager* first = IAdManager::Instance.Get();
  ASSERT_TRUE(first);
  for (int visit = 0; visit < 2; ++visit) {
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu", &error)) << error;
    rt->RunFrames(2);
  }
  EXPECT_EQ(engine::FindObjectsOfType<IAdManager>().size(), 1u);
  EXPECT_EQ(IAdManager::Instance.Get(), first);
  EXPECT_EQ(Log::Count("IAdManager: duplicate destroyed"), 2);
  ASSERT_TRUE(WaitLoaded());
  Click(kOpen);
  Click(kWatch);
  WaitClosed(1);
  EXPECT_EQ(Log::Count("Rewarded Ad Completed"), 1);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(RewardTest, NoVideoWithoutTheRemoteSwitchOrOffline) {
  Start(0.1f);
  PlayerPrefs::SetInt("lsRewarded", 0);
  Click(kOpen);
  Click(kWatch);
  EXPECT_TRUE(engine::AdOverlay::Panels().empty());
  PlayerPrefs::SetInt("lsRewarded", 1);
  engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
  Log::Clear();
  Click(kWatch);
  EXPECT_TRUE(Log::Contains("Not Connected to Internet"));
  EXPECT_TRUE(engine::AdOverlay::Panels().empty());
  EXPECT_EQ(Coins(), 0);
}

}  // namespace
}  // namespace menutest
