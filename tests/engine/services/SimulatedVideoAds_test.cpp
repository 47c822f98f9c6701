/*
 * Drives the simulated video ad SDK through initialising, loading, showing and reloading, and
 * checks the events it sends to a listener. Recorder turns each callback into a line of text, and
 * tests wait for a line or compare the log. Time comes from a manual service clock, so waits have
 * to advance it, and the overlay is set non-interactive so that settings, not clicks, decide how a
 * video ends. Listeners are passed as raw pointers and are removed before they go away.
 */
#include "engine/services/SimulatedVideoAds.h"

#include <gtest/gtest.h>

#include "EventLog.h"
#include "engine/services/AdOverlay.h"

namespace engine {
namespace {

using testutil::EventLog;

class Recorder : public VideoAdsListener {
 public:
  void OnReady(const std::string& p) override { log.Add("ready " + p); }
  void OnError(const std::string& m) override { log.Add("error " + m); }
  void OnStart(const std::string& p) override { log.Add("start " + p); }
  void OnFinish(const std::string& p, ShowResult r) override {
    log.Add("finish " + p + (r == ShowResult::Finished ? " Finished" : r == ShowResult::Skipped ? " Skipped" : " Failed"));
  }
  EventLog log;
};

// The skip point at 0.02 s lies well before the end at 0.08 s, which leaves a skipped show and a
// finished one clearly apart.
SimulatedVideoAdsSettings QuickVideoAds() {
  SimulatedVideoAdsSettings s;
  s.initDelaySeconds = s.loadDelaySeconds = 0.01f;
  s.videoSeconds = 0.08f;
  s.skippableAfterSeconds = 0.02f;
  return s;
}

class SimulatedVideoAdsTest : public ::testing::Test {
 protected:
  // The simulated SDK runs on a manual clock: its delays pass when the test says so.
  void SetUp() override {
    ServiceClock::UseManual();
    AdOverlay::Clear();
    AdOverlay::SetInteractive(false);
  }
  void TearDown() override {
    AdOverlay::Clear();
    // The clock mode is global, so it must return to real time or later tests would wait on a
    // clock that nobody moves.
    ServiceClock::UseReal();
  }
  // Being a fixture member, it outlives the SimulatedVideoAds objects that the tests create on
  // their stack.
  Recorder recorder;
};

TEST_F(SimulatedVideoAdsTest, PlacementsGetReadyAfterInitialisingOnTheSdkThread) {
  SimulatedVideoAds video(QuickVideoAds());
  video.AddListener(&recorder);
  EXPECT_FALSE(video.IsReady());
  video.Initialize("game-1234", true);
  ASSERT_TRUE(recorder.log.WaitFor("ready video"));
  ASSERT_TRUE(recorder.log.WaitFor("ready rewardedVideo"));
  EXPECT_TRUE(video.isInitialized());
  EXPECT_TRUE(video.IsReady());
  EXPECT_TRUE(video.IsReady("rewardedVideo"));
  EXPECT_FALSE(video.IsReady("unknownPlacement"));
  // No entry may carry the test thread's id: callbacks arrive on another thread, so a real
  // listener has to expect that.
  EXPECT_TRUE(recorder.log.NoneOn(std::this_thread::get_id()));
  video.RemoveListener(&recorder);
}

TEST_F(SimulatedVideoAdsTest, AShowReportsHowItEndedAndThePlacementLoadsAgain) {
  struct Case {
    const char* what;
    bool watchesToTheEnd;
    std::string placement;
    std::string finish;
  };
  const Case cases[] = {
      {"watched", true, "rewardedVideo", "finish rewardedVideo Finished"},
      {"skipped as soon as allowed", false, "", "finish video Skipped"},
      {"an unskippable video cannot be skipped", false, "rewardedVideo", "finish rewardedVideo Finished"},
  };
  for (const auto& c : cases) {
    Recorder r;
    SimulatedVideoAdsSettings s = QuickVideoAds();
    s.headlessWatchesToTheEnd = c.watchesToTheEnd;
    SimulatedVideoAds video(s);
    video.AddListener(&r);
    video.Initialize("game-1234", false);
    // The API gets the name exactly as the case gives it, while events carry the resolved name,
    // which is "video" when none is given.
    const std::string placement = c.placement.empty() ? "video" : c.placement;
    // AdvanceServices moves the manual clock between checks; without it the load delay would not
    // pass.
    ASSERT_TRUE(testutil::WaitFor([&] { return video.IsReady(c.placement); }, 5.0, testutil::AdvanceServices)) << c.what;
    video.Show(c.placement);
    // A show uses up the loaded video, so the placement is not ready again until its next load,
    // which is awaited below.
    EXPECT_FALSE(video.IsReady(c.placement)) << c.what;
    ASSERT_EQ(AdOverlay::Panels().size(), 1u) << c.what;
    EXPECT_EQ(AdOverlay::Panels()[0].kind, AdPanelKind::VideoAd);
    ASSERT_TRUE(r.log.WaitFor(c.finish)) << c.what;
    auto e = r.log.Events();
    auto start = std::find(e.begin(), e.end(), "start " + placement);
    // If the start line were missing, find would return the end, whose index is past the finish,
    // so the comparison would fail then too.
    EXPECT_LT(start - e.begin(), std::find(e.begin(), e.end(), c.finish) - e.begin()) << c.what;
    EXPECT_TRUE(testutil::WaitFor([&] { return video.IsReady(c.placement); }, 5.0, testutil::AdvanceServices)) << c.what << ": loads again";
    video.RemoveListener(&r);
  }
}

TEST_F(SimulatedVideoAdsTest, FailuresComeAsErrorsAndFailedResults) {
  SimulatedVideoAdsSettings s = QuickVideoAds();
  // With a fill rate of zero every load comes back empty, even though initialising itself
  // succeeds.
  s.fillRate = 0.0f;
  SimulatedVideoAds empty(s);
  empty.AddListener(&recorder);
  empty.Initialize("", false);
  ASSERT_TRUE(recorder.log.WaitFor("error Invalid game id"));
  EXPECT_FALSE(empty.isInitialized());
  // A refused Initialize does not block a later one: the same object accepts this id and goes on
  // to load.
  empty.Initialize("game-1234", false);
  ASSERT_TRUE(recorder.log.WaitFor("error No fill for placement video"));
  empty.Show("rewardedVideo");
  ASSERT_TRUE(recorder.log.WaitFor("finish rewardedVideo Failed"));
  // Has does not wait, so this also checks that the error was logged no later than the failed
  // finish.
  EXPECT_TRUE(recorder.log.Has("error Placement rewardedVideo is not ready"));
  empty.RemoveListener(&recorder);
}

TEST_F(SimulatedVideoAdsTest, ARemovedListenerHearsNothingMore) {
  SimulatedVideoAds video(QuickVideoAds());
  video.AddListener(&recorder);
  video.Initialize("game-1234", false);
  ASSERT_TRUE(testutil::WaitFor([&] { return video.IsReady("rewardedVideo"); }, 5.0, testutil::AdvanceServices));
  video.RemoveListener(&recorder);
  const size_t before = recorder.log.Events().size();
  video.Show("rewardedVideo");
  // Lets the whole show play out first; comparing at once would pass simply because nothing had
  // happened yet.
  ASSERT_TRUE(testutil::SettleServices());
  EXPECT_EQ(recorder.log.Events().size(), before);
}

}  // namespace
}  // namespace engine
