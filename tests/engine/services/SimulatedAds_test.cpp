/*
 * Drives the simulated ad SDK through loading, showing, paying and destroying banners,
 * interstitials and rewarded videos. Ads call back on the SDK's thread, the handlers write to an
 * EventLog, and the test thread waits on that log while it moves a manual clock forward. What is
 * on screen is read from AdOverlay, where a test can also press a panel as the player would. The
 * overlay, the reachability setting, the clock and the engine log are shared by the whole process,
 * so the fixture resets them around each test.
 */
#include "engine/services/SimulatedAds.h"

#include <gtest/gtest.h>

#include "EventLog.h"
#include "engine/net/Network.h"
#include "engine/runtime/Log.h"
#include "engine/services/AdOverlay.h"

namespace engine {
namespace {

using testutil::EventLog;

// Delays in simulated seconds. WaitFor steps the clock by 0.005 at a time, so a load of 0.01 comes
// due after about two steps and an interstitial of 0.05 closes after about ten.
SimulatedAdsSettings QuickAds() {
  SimulatedAdsSettings s;
  s.initDelaySeconds = s.loadDelaySeconds = 0.01f;
  s.interstitialSeconds = 0.05f;
  s.rewardedCountdownSeconds = 0.08f;
  return s;
}

class SimulatedAdsTest : public ::testing::Test {
 protected:
  // The simulated SDK runs on a manual clock: its delays pass when the test says so.
  void SetUp() override {
    // The clock turns manual before a test creates any ads, so their delays are measured on it
    // from the start.
    ServiceClock::UseManual();
    AdOverlay::Clear();
    AdOverlay::SetInteractive(false);
    Network::ClearReachabilitySetting();
    Log::Clear();
  }
  void TearDown() override {
    AdOverlay::Clear();
    AdOverlay::SetInteractive(false);
    Network::ClearReachabilitySetting();
    // Back to the real clock for tests that follow: under the manual one, service delays pass only
    // when somebody advances it.
    ServiceClock::UseReal();
  }
  // A template, because the three ad kinds offer the same four callbacks. The handlers append in
  // order of arrival, so tests can compare whole sequences.
  template <class Ad>
  void Record(Ad& ad) {
    ad.OnAdLoaded = [this] { log.Add("loaded"); };
    ad.OnAdFailedToLoad = [this](const AdError& e) { log.Add("failed: " + e.ToString()); };
    ad.OnAdOpening = [this] { log.Add("opening"); };
    ad.OnAdClosed = [this] { log.Add("closed"); };
  }
  void RecordRewarded(RewardedAd& ad) {
    Record(ad);
    ad.OnAdFailedToShow = [this](const AdError& e) { log.Add("failed to show: " + e.ToString()); };
    // The cast keeps decimals out of the text, giving "reward coins 100" for an amount of 100.
    ad.OnUserEarnedReward = [this](const Reward& r) { log.Add("reward " + r.type + " " + std::to_string(int(r.amount))); };
  }
  // Ten simulated seconds pass and the SDK thread finishes all it had due: for checking that
  // nothing (more) arrives.
  static void Settle() { ASSERT_TRUE(testutil::SettleServices()); }
  // A fixture member outlives the ads, which are locals of the test body, so a late callback still
  // has a log to write to.
  EventLog log;
};

TEST_F(SimulatedAdsTest, InitialisationReportsEachAdapterFromTheSdkThread) {
  SimulatedAdsSettings s = QuickAds();
  s.adapters = {"NetworkA", "NetworkB"};
  SimulatedAds ads(s);
  InitializationStatus got;
  ads.Initialize([&](const InitializationStatus& status) {
    // Stored before the event is added: the log's mutex then makes the status visible to the test
    // thread once WaitFor has seen the event.
    got = status;
    log.Add("initialised");
  });
  ASSERT_TRUE(log.WaitFor("initialised"));
  EXPECT_TRUE(log.NoneOn(std::this_thread::get_id()));
  EXPECT_EQ(got, (InitializationStatus{{"NetworkA", AdapterState::Ready}, {"NetworkB", AdapterState::Ready}}));
}

TEST_F(SimulatedAdsTest, ABannerIsAPanelThatShowsHidesOpensAndGoes) {
  SimulatedAds ads(QuickAds());
  auto banner = ads.CreateBanner("unit-banner", AdSize::MediumRectangle, AdPosition::BottomLeft);
  Record(*banner);
  EXPECT_TRUE(AdOverlay::Panels().empty()) << "nothing shows before it loads";
  banner->LoadAd({});
  ASSERT_TRUE(log.WaitFor("loaded"));
  auto panels = AdOverlay::Panels();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].kind, AdPanelKind::Banner);
  EXPECT_EQ(panels[0].size, AdSize::MediumRectangle);
  EXPECT_EQ(panels[0].position, AdPosition::BottomLeft);
  EXPECT_EQ(PixelSizeOf(panels[0].size).width, 300);

  banner->Hide();
  EXPECT_TRUE(AdOverlay::Panels().empty());
  // Show brings the panel back without another load, which the single "loaded" in the event list
  // below confirms.
  banner->Show();
  ASSERT_EQ(AdOverlay::Panels().size(), 1u);

  // The id was taken before Hide and still names the panel after Show.
  EXPECT_TRUE(AdOverlay::Press(panels[0].id));  // the player taps it
  ASSERT_TRUE(log.WaitFor("closed"));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));

  banner->Destroy();
  EXPECT_TRUE(AdOverlay::Panels().empty());
  // Loading after Destroy is allowed but has no effect. Settle passes ten simulated seconds, far
  // more than the 0.01 a load takes, so the count staying at three means that nothing is on its
  // way.
  banner->LoadAd({});
  Settle();
  EXPECT_EQ(log.Events().size(), 3u) << "a destroyed banner calls nothing";
  EXPECT_NE(banner->ToString(), "");
  EXPECT_TRUE(log.NoneOn(std::this_thread::get_id()));
}

TEST_F(SimulatedAdsTest, LoadsFailWithTheReasonARealSdkGives) {
  struct Case {
    const char* what;
    float fill;
    std::string unit;
    bool offline;
    std::string event;
  };
  const Case cases[] = {
      {"no fill", 0.0f, "unit", false, "failed: Code: 3, Message: No fill"},
      {"offline", 1.0f, "unit", true, "failed: Code: 2, Message: Network error"},
      {"empty ad unit", 1.0f, "", false, "failed: Code: 1, Message: Invalid request: empty ad unit id"},
  };
  for (const auto& c : cases) {
    EventLog events;
    SimulatedAdsSettings s = QuickAds();
    s.fillRate = c.fill;
    SimulatedAds ads(s);
    if (c.offline) Network::SetReachability(NetworkReachability::NotReachable);
    auto ad = ads.CreateInterstitial(c.unit);
    ad->OnAdFailedToLoad = [&](const AdError& e) { events.Add("failed: " + e.ToString()); };
    ad->OnAdLoaded = [&] { events.Add("loaded"); };
    ad->LoadAd({});
    EXPECT_TRUE(events.WaitFor(c.event)) << c.what;
    EXPECT_FALSE(ad->IsLoaded()) << c.what;
    // The reachability setting is process-wide. Left in place, it would carry the offline state
    // into the next case, which expects the empty ad unit to be the reason.
    Network::ClearReachabilitySetting();
  }
}

TEST_F(SimulatedAdsTest, TheFillRateIsDrawnFromTheSeedInCallOrder) {
  // Makes 24 loads with a new SimulatedAds and records each as F for filled or - for not, so equal
  // seeds can be compared as strings.
  auto run = [](uint32_t seed) {
    SimulatedAdsSettings s = QuickAds();
    s.fillRate = 0.5f;
    s.loadDelaySeconds = 0.001f;
    s.seed = seed;
    SimulatedAds ads(s);
    std::string pattern;
    for (int i = 0; i < 24; ++i) {
      // Atomic because the SDK thread sets it while this thread polls, and declared before the ad
      // so that it outlives the handlers that refer to it.
      std::atomic<int> result{0};
      auto ad = ads.CreateRewarded("unit");
      ad->OnAdLoaded = [&] { result = 1; };
      ad->OnAdFailedToLoad = [&](const AdError&) { result = 2; };
      ad->LoadAd({});
      // Each load is finished before the next begins, so the pattern lists the draws in call
      // order.
      testutil::WaitFor([&] { return result.load() != 0; }, 5.0, testutil::AdvanceServices);
      pattern += result == 1 ? 'F' : '-';
    }
    return pattern;
  };
  const std::string a = run(7);
  EXPECT_EQ(run(7), a);
  EXPECT_NE(run(8), a);
  const auto filled = std::count(a.begin(), a.end(), 'F');
  // A rate of 0.5 gives 12 fills out of 24 on average. The two bounds accept 5 to 19, enough to
  // rule out a rate that is ignored.
  EXPECT_GT(filled, 4);
  EXPECT_LT(filled, 20);
}

TEST_F(SimulatedAdsTest, AnInterstitialShowsOnceAndMustLoadAgain) {
  SimulatedAds ads(QuickAds());
  auto ad = ads.CreateInterstitial("unit-interstitial");
  Record(*ad);
  // Showing too early leaves a line in the log and raises no event: the sequence checked below
  // begins with "loaded".
  ad->Show();
  EXPECT_EQ(Log::Count("shown before it loaded"), 1);
  ad->LoadAd({});
  ASSERT_TRUE(log.WaitFor("loaded"));
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  ASSERT_EQ(AdOverlay::Panels().size(), 1u);
  EXPECT_EQ(AdOverlay::Panels()[0].kind, AdPanelKind::Interstitial);
  // Showing uses up the loaded ad at once, while its panel is still on screen.
  EXPECT_FALSE(ad->IsLoaded());
  ASSERT_TRUE(log.WaitFor("closed")) << "the headless viewer closes it";
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
  EXPECT_TRUE(AdOverlay::Panels().empty());
  ad->LoadAd({});
  EXPECT_TRUE(testutil::WaitFor([&] { return ad->IsLoaded(); }, 5.0, testutil::AdvanceServices));
}

TEST_F(SimulatedAdsTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  for (bool watched : {true, false}) {
    EventLog events;
    SimulatedAdsSettings s = QuickAds();
    s.headlessWatchesToTheEnd = watched;
    s.rewardType = "coins";
    s.rewardAmount = 100;
    SimulatedAds ads(s);
    auto ad = ads.CreateRewarded("unit-rewarded");
    ad->OnAdLoaded = [&] { events.Add("loaded"); };
    ad->OnAdOpening = [&] { events.Add("opening"); };
    ad->OnUserEarnedReward = [&](const Reward& r) { events.Add("reward " + r.type + " " + std::to_string(int(r.amount))); };
    ad->OnAdClosed = [&] { events.Add("closed"); };
    ad->LoadAd({});
    ASSERT_TRUE(events.WaitFor("loaded"));
    ad->Show();
    ASSERT_TRUE(events.WaitFor("closed"));
    if (watched)
      EXPECT_EQ(events.Events(), (std::vector<std::string>{"loaded", "opening", "reward coins 100", "closed"}));
    else
      EXPECT_EQ(events.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
  }
}

TEST_F(SimulatedAdsTest, OnTheDesktopThePlayerClosesTheVideoAndTheCountdownDecides) {
  AdOverlay::SetInteractive(true);
  SimulatedAdsSettings s = QuickAds();
  // Longer than the 0.1 seconds settled below, so the first press comes with about half the
  // countdown left. The 0.08 from QuickAds would already be over by then.
  s.rewardedCountdownSeconds = 0.2f;
  SimulatedAds ads(s);
  auto ad = ads.CreateRewarded("unit-rewarded");
  RecordRewarded(*ad);
  // Both rounds use the same ad and the same log, so the second round waits for a second "closed".
  for (bool waitForTheEnd : {false, true}) {
    ad->LoadAd({});
    ASSERT_TRUE(testutil::WaitFor([&] { return ad->IsLoaded(); }, 5.0, testutil::AdvanceServices));
    ad->Show();
    auto panels = AdOverlay::Panels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].kind, AdPanelKind::Rewarded);
    EXPECT_GT(AdOverlay::RemainingSeconds(panels[0]), 0.0f);
    ASSERT_TRUE(testutil::SettleServices(0.1));  // within the countdown
    EXPECT_EQ(AdOverlay::Panels().size(), 1u) << "nobody closes it for the player";
    // Only the second round lets the countdown reach zero before the press, and that alone earns
    // the reward.
    if (waitForTheEnd) testutil::WaitFor([&] { return AdOverlay::RemainingSeconds(panels[0]) == 0.0f; }, 5.0, testutil::AdvanceServices);
    EXPECT_TRUE(AdOverlay::Press(panels[0].id));
    ASSERT_TRUE(testutil::WaitFor([&] {
      auto e = log.Events();
      return std::count(e.begin(), e.end(), "closed") == (waitForTheEnd ? 2 : 1);
    }, 5.0, testutil::AdvanceServices));
  }
  // The settings leave the reward alone, so its defaults, type "Reward" and amount 1, appear in
  // the text.
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opening", "closed", "loaded", "opening",
                                                    "reward Reward 1", "closed"}));
}

TEST_F(SimulatedAdsTest, ShowingARewardedVideoThatIsNotThereFailsToShow) {
  SimulatedAdsSettings s = QuickAds();
  SimulatedAds ads(s);
  auto ad = ads.CreateRewarded("unit-rewarded");
  RecordRewarded(*ad);
  // A rewarded ad reports a show without a load through OnAdFailedToShow, where the interstitial
  // above only logs a line.
  ad->Show();
  ASSERT_TRUE(log.WaitFor("failed to show: Code: 4, Message: Ad not ready"));

  // The load still succeeds at this rate; it is the show that fails, and no panel opens.
  s.showFailureRate = 1.0f;
  SimulatedAds failing(s);
  auto broken = failing.CreateRewarded("unit-rewarded");
  RecordRewarded(*broken);
  broken->LoadAd({});
  ASSERT_TRUE(testutil::WaitFor([&] { return broken->IsLoaded(); }, 5.0, testutil::AdvanceServices));
  broken->Show();
  ASSERT_TRUE(log.WaitFor("failed to show: Code: 0, Message: Simulated show failure"));
  EXPECT_TRUE(AdOverlay::Panels().empty());
}

TEST_F(SimulatedAdsTest, NoCallbackRunsAfterDestroyEvenFromInsideACallback) {
  SimulatedAds ads(QuickAds());
  auto pending = ads.CreateInterstitial("unit");
  Record(*pending);
  pending->LoadAd({});
  // The clock has not moved since LoadAd, so the load is certain to be pending when the ad is
  // destroyed.
  pending->Destroy();

  auto self = ads.CreateBanner("unit", AdSize::Banner, AdPosition::Top);
  // The handler is stored in the banner itself, so it takes a plain pointer instead of sharing
  // ownership. The pointer stays valid because self is released at the end, after Settle.
  BannerView* raw = self.get();
  self->OnAdLoaded = [&, raw] {
    // Destroy has to return while this very callback is running: waiting for running callbacks to
    // finish would block the SDK thread on itself.
    raw->Destroy();  // on the SDK thread, inside its own callback
    log.Add("destroyed itself");
  };
  self->LoadAd({});
  ASSERT_TRUE(log.WaitFor("destroyed itself"));
  Settle();
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"destroyed itself"}));
  EXPECT_TRUE(AdOverlay::Panels().empty());
  self.reset();
  pending.reset();
}

}  // namespace
}  // namespace engine
