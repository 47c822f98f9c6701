/*
 * Drives the ad manager and its components against the fake networks, and checks which ads are
 * requested, shown and destroyed, and when a reward is paid. A test builds a manager with
 * MakeManager, sets the stored switches, makes a show call and reads the fakes' counters and the
 * log. Callbacks are fired from a second thread and must have no effect until rt->Tick() runs them
 * on the main thread, so many checks come in pairs around a Tick. First requests are timed, so
 * tests that need a loadable ad first run the clock past AdmobRewardedAd::kFirstRequestDelay.
 */
#include "game/services/IAdManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "AdsFixture.h"
#include "engine/net/Network.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "game/services/AdsIDS.h"
#include "game/services/RateUsDialog.h"

namespace adstest {

using engine::Log;
using engine::PlayerPrefs;

// Records what the first manager requested, adds a second one and expects the same numbers again.
// Anything the duplicate managed to start before it was destroyed would raise one of them.
TEST_F(AdsTest, TheFirstManagerStaysAndALaterOneGoesBeforeItStartsAnything) {
  IAdManager* first = MakeManager();
  ASSERT_EQ(IAdManager::Instance.Get(), first);
  // By this time both interstitial loaders and the rewarded ad have made their first request,
  // which gives 2 and 1 as the baseline.
  rt->RunSeconds(AdmobRewardedAd::kFirstRequestDelay + 0.5f);
  ASSERT_EQ(ads->rewardeds.size(), 1u);
  ASSERT_EQ(ads->interstitials.size(), 2u);
  ASSERT_EQ(ads->initializations, 1);

  MakeManager("AdManager (2)");
  // The full delay has to pass again, or a duplicate that was merely waiting for its first request
  // would go unnoticed.
  rt->RunSeconds(AdmobRewardedAd::kFirstRequestDelay + 0.5f);
  EXPECT_EQ(Log::Count("IAdManager: duplicate destroyed"), 1);
  EXPECT_EQ(engine::FindObjectsOfType<IAdManager>().size(), 1u);
  EXPECT_EQ(IAdManager::Instance.Get(), first);
  EXPECT_EQ(ads->rewardeds.size(), 1u) << "the duplicate made no rewarded ad";
  EXPECT_EQ(ads->interstitials.size(), 2u) << "nor requested an interstitial";
  EXPECT_EQ(ads->initializations, 1) << "nor started the network again";
  EXPECT_EQ(AdmobRewardedAd::OnRewardedAdCompleted.Count(first), 1) << "one subscription, the first manager's";
}

TEST_F(AdsTest, StartUpInitialisesBothNetworksAndLogsEachAdapterOnTheMainThread) {
  // Loaded before the id is replaced, so that start-up does not load the settings over the test's
  // value.
  AdsIDS::LoadOnce();
  AdsIDS::videoAdGameID = "game-42";
  MakeManager();
  EXPECT_EQ(video->gameId, "game-42");
  EXPECT_EQ(video->testMode, AdsIDS::VideoAdTestingOn());
  ASSERT_TRUE(ads->initialized);
  FromSdkThread([&] {
    ads->initialized({{"NetA", engine::AdapterState::Ready}, {"NetB", engine::AdapterState::NotReady}});
  });
  // The callback has returned by now, so a line here could only have been written on the SDK's
  // thread; the lines appear after the Tick.
  EXPECT_FALSE(Log::Contains("Adapter: ")) << "nothing runs on the SDK's thread";
  rt->Tick();
  EXPECT_TRUE(Log::Contains("Adapter: NetA is initialized."));
  EXPECT_TRUE(Log::Contains("Adapter: NetB not ready."));
}

// Each show call through the manager: which top banners exist afterwards (a request made, the
// others destroyed), by the switches.
TEST_F(AdsTest, ShowingOneTopBannerDestroysTheOtherTwo) {
  struct Case {
    const char* what;
    // A pointer to the manager's method, so one loop can run each show call through the same
    // steps.
    void (IAdManager::*show)();
    int mmBanner;
    int removeAds;
    bool left, right, centre;  // a live view afterwards
  } cases[] = {
      {"left", &IAdManager::ShowLeftTopBanner, 1, 0, true, false, false},
      {"right", &IAdManager::ShowRightTopBanner, 1, 0, false, true, false},
      {"centre", &IAdManager::ShowCenterTopBanner, 1, 0, false, false, true},
      {"centre switched off: left and right still go", &IAdManager::ShowCenterTopBanner, 0, 0, false, false, true},
      {"left and right", &IAdManager::ShowLeftAndRightBanners, 1, 0, true, true, false},
      {"ads removed: nothing changes", &IAdManager::ShowLeftTopBanner, 1, RateUsDialog::kMarker, true, true, true},
  };
  IAdManager* m = MakeManager();
  for (const Case& c : cases) {
    // Each case starts alike: ads allowed, old banners gone, then all three up. The components are
    // called directly because the manager's own show calls would destroy the other banners.
    PlayerPrefs::SetInt("IsMMBanner", 1);
    PlayerPrefs::SetInt("RemoveAds", 0);
    m->DestoryAllBanners();
    m->leftTopBannerScript->ShowLeftTopBanner();  // all three up
    m->rightTopBannerScript->ShowRightopBanner();
    m->centerTopBannerScript->ShowCenteropBanner();
    // Changed only after the three banners are up, so the switches act on the call under test
    // alone. With IsMMBanner at 0, ShowCenterTopBanner makes no new view, but the centre one from
    // the set-up stays and left and right still go, hence false, false, true.
    PlayerPrefs::SetInt("IsMMBanner", c.mmBanner);
    PlayerPrefs::SetInt("RemoveAds", c.removeAds);
    (m->*c.show)();
    EXPECT_EQ(m->leftTopBannerScript->bannerViewLeftTop != nullptr, c.left) << c.what;
    EXPECT_EQ(m->rightTopBannerScript->bannerViewRightTop != nullptr, c.right) << c.what;
    EXPECT_EQ(m->centerTopBannerScript->bannerViewCenterTop != nullptr, c.centre) << c.what;
  }
  // The fake's list includes banners destroyed in earlier cases, so this covers each view made
  // during the test.
  for (const auto& b : ads->banners) {
    EXPECT_EQ(b->position, engine::AdPosition::Top) << b->unit;
    EXPECT_EQ(b->size, b->unit == AdsIDS::bannerIDRightTop ? engine::AdSize::SmartBanner : engine::AdSize::Banner) << b->unit;
  }
}

// Follows one left banner through loaded, failed and destroyed, then does the same for the centre
// banner, whose flag behaves differently after a failure.
TEST_F(AdsTest, BannerFlagsFollowTheirCallbacksAndAStaleViewChangesNothing) {
  IAdManager* m = MakeManager();
  auto* left = m->leftTopBannerScript.Get();
  m->ShowLeftTopBanner();
  auto first = ads->BannersOf(AdsIDS::bannerIDLeftTop).at(0);
  FromSdkThread([&] { first->OnAdLoaded(); });
  EXPECT_FALSE(left->isLeftBannerLoaded) << "not before the main thread runs it";
  rt->Tick();
  EXPECT_TRUE(left->isLeftBannerLoaded);
  EXPECT_TRUE(m->IsLeftBannerLoaded());
  m->ShowLeftTopBanner();
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDLeftTop).size(), 1u) << "a loaded banner is not requested again";

  FromSdkThread([&] { first->OnAdFailedToLoad({engine::AdError::kNoFill, "No fill"}); });
  rt->Tick();
  // A failure after a success takes the flag back, so the flag tells the latest report and not
  // whether the banner ever loaded.
  EXPECT_FALSE(left->isLeftBannerLoaded);
  EXPECT_TRUE(Log::Contains("Banner HandleFailedToReceiveAd event received with message: Code: 3, Message: No fill"));

  // A loaded report of a view destroyed before the main thread saw it stays with that view.
  FromSdkThread([&] { first->OnAdLoaded(); });
  // The destroy falls between the report and the Tick, so the queued callback runs when its view
  // is already gone. If it still set the flag, the next show would take the banner for loaded and
  // request nothing.
  m->DestroyLeftBannerOnly();
  EXPECT_TRUE(first->destroyed);
  rt->Tick();
  EXPECT_FALSE(left->isLeftBannerLoaded);
  m->ShowLeftTopBanner();
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDLeftTop).size(), 2u) << "so the next show requests a new one";

  // The menu banner: a failed load keeps it from being requested until it is destroyed.
  PlayerPrefs::SetInt("IsMMBanner", 1);
  m->ShowCenterTopBanner();
  auto centre = ads->BannersOf(AdsIDS::bannerIDCenterTop).at(0);
  FromSdkThread([&] { centre->OnAdFailedToLoad({engine::AdError::kNetworkError, "Network error"}); });
  rt->Tick();
  // The centre flag reads true after a failed load, where the left one reads false. The next show
  // therefore makes no second view, and the count below stays at 1.
  EXPECT_TRUE(m->centerTopBannerScript->isCenterBannerLoaded);
  // Brought back so there is something to destroy: the centre call must clear its neighbours even
  // when it requests nothing itself.
  m->leftTopBannerScript->ShowLeftTopBanner();
  m->ShowCenterTopBanner();
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDCenterTop).size(), 1u);
  EXPECT_EQ(m->leftTopBannerScript->bannerViewLeftTop, nullptr) << "the others still go";
  m->DestroyCenterBannerOnly();
  m->ShowCenterTopBanner();
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDCenterTop).size(), 2u);
  m->HideCenterTopBanner();
  // Index 1 is the view made after the destroy, so the hide must reach the current view and not
  // the first one.
  EXPECT_EQ(ads->BannersOf(AdsIDS::bannerIDCenterTop)[1]->hides, 1);
  EXPECT_TRUE(Log::Contains("Hide Center Top Banner"));
}

// The corner counts only when a view is made. The second show asks for RightBottom but reuses the
// view made at TopLeft; after a destroy the same request gives BottomRight.
TEST_F(AdsTest, TheBigBannerKeepsTheCornerItWasMadeFor) {
  IAdManager* m = MakeManager();
  PlayerPrefs::SetInt("IsBigBanner", 0);
  m->ShowBigBanner(IAdManager::BigBannerEnum::LeftTop);
  EXPECT_TRUE(ads->banners.empty()) << "switched off";
  PlayerPrefs::SetInt("IsBigBanner", 1);
  m->ShowBigBanner(IAdManager::BigBannerEnum::LeftTop);
  // The line is logged before the view is created, so the first show prints (null) and the second
  // prints the banner.
  EXPECT_TRUE(Log::Contains("Big View  (null)")) << "no view yet";
  m->HideBigBanner();
  m->ShowBigBanner(IAdManager::BigBannerEnum::RightBottom);
  ASSERT_EQ(ads->banners.size(), 1u);
  EXPECT_EQ(ads->banners[0]->size, engine::AdSize::MediumRectangle);
  EXPECT_EQ(ads->banners[0]->position, engine::AdPosition::TopLeft);
  EXPECT_EQ(ads->banners[0]->hides, 1);
  // Two show calls but one Show: the first created and loaded the view, and only the second had a
  // view to show again.
  EXPECT_EQ(ads->banners[0]->shows, 1);
  EXPECT_TRUE(Log::Contains("Big View  FakeBanner(" + AdsIDS::bigBannerID + ")"));
  EXPECT_TRUE(Log::Contains("Hided Big Banner"));
  m->DestroyBigBanner();
  EXPECT_TRUE(ads->banners[0]->destroyed);
  EXPECT_TRUE(Log::Contains("Destroyed Big Banner"));
  m->ShowBigBanner(IAdManager::BigBannerEnum::RightBottom);
  ASSERT_EQ(ads->banners.size(), 2u);
  EXPECT_EQ(ads->banners[1]->position, engine::AdPosition::BottomRight);
}

// Walks through an interstitial's life: asked for too early, requested after the delay, shown,
// closed and replaced, and finally backed up by the video network when the replacement is not
// loaded.
TEST_F(AdsTest, AnInterstitialAskedForInTheFirstFiveSecondsShowsNothingAndSaysWhy) {
  IAdManager* m = MakeManager();
  // With the switches on, the missing request is the only thing left that can stop the show.
  Switches(1);
  m->ShowAdmobInterstitial();
  EXPECT_TRUE(Log::Contains("Exception    the interstitial has not been requested yet"));
  EXPECT_TRUE(ads->interstitials.empty());
  EXPECT_TRUE(video->shown.empty());
  m->admobInterstitial->ShowAdmobInterstitial();  // the loader itself, asked directly
  EXPECT_TRUE(Log::Contains("Is Inter Null    (null)"));

  rt->RunSeconds(AdmobInterstitial::kFirstRequestDelay + 0.1f);
  ASSERT_EQ(ads->interstitials.size(), 2u) << "each loader requests its first after 5 s";
  // The two loaders may make their requests in either order, so the mediated ad is picked by its
  // unit and not by its place in the list.
  auto mediated = ads->interstitials[0]->unit == AdsIDS::interstitialAdIDMediation ? ads->interstitials[0] : ads->interstitials[1];
  EXPECT_EQ(mediated->loads, 1);
  mediated->loaded = true;
  m->ShowAdmobInterstitial();
  EXPECT_EQ(mediated->shows, 1);
  EXPECT_TRUE(Log::Contains("Admob  Inter"));
  EXPECT_TRUE(Log::Contains("Is Inter Null    FakeInterstitial(" + AdsIDS::interstitialAdIDMediation + ")"));

  // Closing it loads the next one at once.
  FromSdkThread([&] { mediated->OnAdClosed(); });
  // The close is handled here: the old ad is destroyed and a third is made for the same unit, so
  // the list grows from 2 to 3.
  rt->Tick();
  EXPECT_TRUE(Log::Contains("HandleAdClosed event received"));
  ASSERT_EQ(ads->interstitials.size(), 3u);
  EXPECT_EQ(ads->interstitials[2]->unit, AdsIDS::interstitialAdIDMediation);
  EXPECT_TRUE(mediated->destroyed);

  // Nothing loaded: a new request, and the video network's interstitial when it has one.
  video->ready[engine::VideoAdsSdk::kDefaultPlacement] = true;
  // The replacement was never marked loaded, so this call requests again, which makes 4, and falls
  // back to the video network's default placement.
  m->ShowAdmobInterstitial();
  EXPECT_EQ(ads->interstitials.size(), 4u);
  EXPECT_EQ(video->shown, std::vector<std::string>{engine::VideoAdsSdk::kDefaultPlacement});
}

// Each ad is marked loaded beforehand, so a show that does not happen can only have been stopped
// by a switch, by RemoveAds or by the network state.
TEST_F(AdsTest, InterstitialsAndRewardedAdsStopAtTheirGates) {
  IAdManager* m = MakeManager();
  rt->RunSeconds(AdmobRewardedAd::kFirstRequestDelay + 0.1f);
  for (auto& i : ads->interstitials) i->loaded = true;
  ads->rewardeds.at(0)->loaded = true;
  // Totals the shows of each ad made so far. The cases share the same ads and the counters keep
  // growing, so each case compares differences.
  auto shows = [&] {
    int n = ads->rewardeds[0]->shows;
    for (auto& i : ads->interstitials) n += i->shows;
    return n;
  };
  struct Case {
    const char* what;
    int switches, removeAds;
    bool online;
    int interstitialShows, rewardedShows;
  } cases[] = {
      {"a fresh install: no switch stored", 0, 0, true, 0, 0},
      {"switched on", 1, 0, true, 1, 1},
      {"ads removed: rewarded still shows", 1, RateUsDialog::kMarker, true, 0, 1},
      {"offline", 1, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    Switches(c.switches);
    PlayerPrefs::SetInt("RemoveAds", c.removeAds);
    engine::Network::SetReachability(c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : engine::NetworkReachability::NotReachable);
    // Cleared for each case, so the offline messages of one are not counted in another.
    Log::Clear();
    const int before = shows();
    m->ShowAdmobInterstitial();
    m->ShowAdmobInterstitialNoMediation();
    const int afterInterstitials = shows();
    m->ShowAdmobRewardedAd();
    // Doubled because both interstitial loaders are asked: switched on gives 2 shows here and then
    // 1 rewarded show below.
    EXPECT_EQ(afterInterstitials - before, 2 * c.interstitialShows) << c.what;
    EXPECT_EQ(shows() - afterInterstitials, c.rewardedShows) << c.what;
    // Offline, each of the three show calls logs the line once.
    EXPECT_EQ(Log::Count("Not Connected to Internet"), c.online ? 0 : 3) << c.what;
  }
}

// The subscriber of the reward event, recording the thread it was called on.
struct RewardCounter {
  int paid = 0;
  std::thread::id on;
  void Subscribe() {
    // The subscription is filed under this counter's address and captures it. The event is static,
    // so the counter must be removed before it goes out of scope, as each test does at its end.
    IAdManager::OnRewardedAdCompleteEvent.Add(this, [this] {
      ++paid;
      on = std::this_thread::get_id();
    });
  }
};

// The payment is tied to the show and not to the report: a second report for the same show is
// logged but not paid, and showing again allows one more payment.
TEST_F(AdsTest, OneShownRewardedAdPaysOnceOnTheMainThreadEvenWhenReportedTwice) {
  IAdManager* m = MakeManager();
  Switches(1);
  rt->RunSeconds(AdmobRewardedAd::kFirstRequestDelay + 0.1f);
  auto ad = ads->rewardeds.at(0);
  EXPECT_EQ(ad->unit, AdsIDS::rewardedAdID);
  EXPECT_EQ(ad->loads, 1);
  RewardCounter counter;
  counter.Subscribe();
  ad->loaded = true;
  m->ShowAdmobRewardedAd();
  ASSERT_EQ(ad->shows, 1);
  FromSdkThread([&] {
    ad->OnUserEarnedReward({"Coins", 100});
    ad->OnUserEarnedReward({"Coins", 100});
  });
  EXPECT_EQ(counter.paid, 0) << "not on the SDK's thread";
  rt->Tick();
  EXPECT_EQ(counter.paid, 1);
  EXPECT_EQ(counter.on, std::this_thread::get_id());
  // Both reports reach the main thread and are logged; the one payment below shows that the second
  // was ignored only after that.
  EXPECT_EQ(Log::Count("HandleRewardedAdRewarded event received for 100 Coins"), 2);
  EXPECT_EQ(Log::Count("Rewarded Ad Completed"), 1);

  FromSdkThread([&] { ad->OnAdClosed(); });
  rt->Tick();
  // The rewarded ad is loaded again on the same object, so its own count goes from 1 to 2. A
  // closed interstitial is replaced by a new object instead.
  EXPECT_EQ(ad->loads, 2) << "a close loads the next one";
  // The loaded flag is still set from before, so this show goes through and the next report may
  // pay.
  m->ShowAdmobRewardedAd();
  FromSdkThread([&] { ad->OnUserEarnedReward({"Coins", 100}); });
  rt->Tick();
  EXPECT_EQ(counter.paid, 2) << "the next shown ad pays again";

  // Nothing loaded: a request, and the video network's rewarded placement when it is ready.
  ad->loaded = false;
  // Both placements are ready, so the check below proves that the rewarded one is chosen and not
  // the default.
  video->ready[engine::VideoAdsSdk::kDefaultPlacement] = true;
  video->ready[IVideoAds::kRewardedPlacement] = true;
  m->ShowAdmobRewardedAd();
  // The three loads are the first timed request, the one after the close and this show call, which
  // found nothing loaded.
  EXPECT_EQ(ad->loads, 3);
  EXPECT_EQ(video->shown, std::vector<std::string>{IVideoAds::kRewardedPlacement});
  IAdManager::OnRewardedAdCompleteEvent.Remove(&counter);
}

TEST_F(AdsTest, TheVideoNetworkPaysForVideosWatchedToTheEnd) {
  MakeManager();
  RewardCounter counter;
  counter.Subscribe();
  struct Case {
    const char* placement;
    engine::ShowResult result;
    int paid;
  } cases[] = {
      {IVideoAds::kRewardedPlacement, engine::ShowResult::Finished, 1},
      {engine::VideoAdsSdk::kDefaultPlacement, engine::ShowResult::Finished, 1},  // a watched interstitial too
      {IVideoAds::kRewardedPlacement, engine::ShowResult::Skipped, 0},
      {IVideoAds::kRewardedPlacement, engine::ShowResult::Failed, 0},
  };
  for (const Case& c : cases) {
    // The counter runs on through the cases, so each one looks at the increase.
    const int before = counter.paid;
    Log::Clear();
    FromSdkThread([&] { video->Finish(c.placement, c.result); });
    rt->Tick();
    EXPECT_EQ(counter.paid - before, c.paid) << c.placement << " " << static_cast<int>(c.result);
    // The error line belongs to a failed video alone; a skipped one pays nothing either, but must
    // not log it.
    EXPECT_EQ(Log::Contains("The ad did not finish due to an error."), c.result == engine::ShowResult::Failed);
  }
  IAdManager::OnRewardedAdCompleteEvent.Remove(&counter);
}

// Counts payments across switching the manager off and on, to show that it takes its subscriptions
// away with it and does not pile them up.
TEST_F(AdsTest, AManagerSwitchedOffAndOnStillPaysOnce) {
  IAdManager* m = MakeManager();
  RewardCounter counter;
  counter.Subscribe();
  m->SetEnabled(false);
  FromSdkThread([&] { video->Finish(IVideoAds::kRewardedPlacement, engine::ShowResult::Finished); });
  rt->Tick();
  EXPECT_EQ(counter.paid, 0) << "not listening while off";
  m->SetEnabled(true);
  // The extra round would leave two subscriptions if switching off did not remove the old one, and
  // the single video below would then pay twice.
  m->SetEnabled(false);
  m->SetEnabled(true);
  FromSdkThread([&] { video->Finish(IVideoAds::kRewardedPlacement, engine::ShowResult::Finished); });
  rt->Tick();
  // One and not two: the video that ended while the manager was off is lost and is not paid later.
  EXPECT_EQ(counter.paid, 1);
  IAdManager::OnRewardedAdCompleteEvent.Remove(&counter);
}

// A callback already handed to the main thread when its component goes does nothing; and a
// destroyed video wrapper is no longer the network's listener.
TEST_F(AdsTest, CallbacksOfADestroyedManagerAreDropped) {
  IAdManager* m = MakeManager();
  Switches(1);
  rt->RunSeconds(AdmobRewardedAd::kFirstRequestDelay + 0.1f);
  auto ad = ads->rewardeds.at(0);
  ad->loaded = true;
  m->ShowLeftTopBanner();
  auto banner = ads->banners.at(0);
  // The ad has really been shown, so its reward report would pay if the callback still ran.
  m->ShowAdmobRewardedAd();
  RewardCounter counter;
  counter.Subscribe();
  // Three callbacks are handed over with no Tick in between, from the rewarded ad, the banner and
  // the network's start-up, so all are still waiting when the manager goes.
  FromSdkThread([&] {
    ad->OnUserEarnedReward({"Coins", 1});
    banner->OnAdLoaded();
    ads->initialized({{"Late", engine::AdapterState::Ready}});
  });
  // Confirms that there was a listener to begin with; otherwise the empty list after the destroy
  // would prove nothing.
  ASSERT_EQ(video->listeners.size(), 1u);
  engine::DestroyImmediate(m->gameObject());
  EXPECT_TRUE(ad->destroyed);
  EXPECT_TRUE(banner->destroyed);
  EXPECT_TRUE(video->listeners.empty());
  // The waiting callbacks get their turn here, with their components already destroyed.
  rt->Tick();
  EXPECT_EQ(counter.paid, 0);
  EXPECT_FALSE(Log::Contains("HandleRewardedAdRewarded"));
  EXPECT_FALSE(Log::Contains("Banner HandleAdLoaded"));
  EXPECT_FALSE(Log::Contains("Adapter: Late"));
  IAdManager::OnRewardedAdCompleteEvent.Remove(&counter);
}

// Failures are only logged: they neither retry by themselves nor keep a later show call from
// asking again.
TEST_F(AdsTest, FailureCallbacksAreLoggedAndPlayGoesOn) {
  IAdManager* m = MakeManager();
  Switches(1);
  rt->RunSeconds(AdmobRewardedAd::kFirstRequestDelay + 0.1f);
  auto ad = ads->rewardeds.at(0);
  FromSdkThread([&] {
    ad->OnAdFailedToLoad({engine::AdError::kNoFill, "No fill"});
    ad->OnAdFailedToShow({engine::AdError::kInternalError, "broken"});
    for (auto& i : ads->interstitials) i->OnAdFailedToLoad({engine::AdError::kNetworkError, "Network error"});
  });
  rt->Tick();
  EXPECT_TRUE(Log::Contains("HandleRewardedAdFailedToLoad event received with message: "));
  EXPECT_TRUE(Log::Contains("HandleRewardedAdFailedToShow event received with message: Code: 0, Message: broken"));
  // Two lines because both interstitial loaders got the report; kNetworkError prints as code 2.
  EXPECT_EQ(Log::Count("HandleFailedToReceiveAd event received with message: Code: 2, Message: Network error"), 2);
  EXPECT_EQ(ad->loads, 1) << "a failed load waits for the next show request";
  m->ShowAdmobRewardedAd();
  // The ad is not loaded, so the show call turns into a second load request.
  EXPECT_EQ(ad->loads, 2);
  rt->RunFrames(3);  // the game goes on
}

}  // namespace adstest
