#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/net/Network.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/services/AppIdentity.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedReview.h"
#include "engine/services/UrlOpener.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/services/AdsIDS.h"
#include "game/services/InAppReview.h"
#include "game/services/MyReviewScript.h"
#include "game/services/RateUsDialog.h"

namespace menutest {
namespace {

using engine::Log;
using engine::PlayerPrefs;

// Keeps each requested URL in order and reports success, so a test can compare exact links and
// nothing is launched.
class StoreOpener : public engine::UrlOpener {
 public:
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// From the menu's button to the store page of the running app: the dialog's rate button marks
// "RateUs", opens the store link built from the deployment's package identifier and closes;
// LATER closes and opens nothing.
TEST_F(MenuTest, RateDialogOpensTheStorePageOfTheConfiguredPackage) {
  // Held here as well as by the services, so the recorded links stay readable after the clicks.
  auto opener = std::make_shared<StoreOpener>();
  engine::Services::Get().SetUrlOpener(opener);
  LoadMenu();
  EXPECT_FALSE(Get("RateCanvas/RateDialog").activeSelf());
  Click("Canvas/RateUsButton");
  ASSERT_TRUE(Get("RateCanvas/RateDialog").activeSelf());
  Click("RateCanvas/RateDialog/Box/LaterButton");
  EXPECT_FALSE(Get("RateCanvas/RateDialog").activeSelf());
  EXPECT_TRUE(opener->opened.empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("RateUs"));

  Tap("Canvas/RateUsButton");
  Tap("RateCanvas/RateDialog/Box/RateButton");
  EXPECT_FALSE(Get("RateCanvas/RateDialog").activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), RateUsDialog::kMarker);
  ASSERT_EQ(opener->opened.size(), 1u);
  EXPECT_EQ(opener->opened[0], "market://details?id=" + AdsIDS::packageName);

  // Another deployment's identifier is the one the link names; a bad one is refused with its file.
  ASSERT_TRUE(AdsIDS::ApplyText(R"({"packageName": "org.example.zombies"})", "test settings"));
  // Applying the settings text also updates the engine's own identity, not just AdsIDS.
  EXPECT_EQ(engine::AppIdentity::packageName(), "org.example.zombies");
  // The refused text must leave the earlier identifier in force; the link checked last still names
  // org.example.zombies.
  EXPECT_FALSE(AdsIDS::ApplyText(R"({"packageName": "x; rm -rf /"})", "bad settings"));
  EXPECT_TRUE(Log::Contains("bad settings: setting \"packageName\" must be a package identifier"));
  Click("Canvas/RateUsButton");
  Click("RateCanvas/RateDialog/Box/RateButton");
  ASSERT_EQ(opener->opened.size(), 2u);
  EXPECT_EQ(opener->opened[1], "market://details?id=org.example.zombies");
}

// The review flow through the simulated review service, enabled by MyReviewScript after odd
// levels only.
class ReviewTest : public MenuTest {
 protected:
  // Only the two delays are overridden; error codes set by the caller are kept.
  void UseReview(engine::SimulatedReviewSettings settings) {
    settings.delaySeconds = 0.01f;
    settings.cardSeconds = 0.01f;
    engine::Services::Get().SetReview(std::make_shared<engine::SimulatedReview>(settings));
  }
  // Assembled while inactive, so both components are in place when the object is switched on. The
  // review component starts disabled, which means that finding it enabled afterwards shows
  // MyReviewScript did it.
  InAppReview* MakeReviewObject() {
    engine::GameObject* go = engine::GameObject::Create("Review");
    go->SetActive(false);
    auto* review = go->AddComponent<InAppReview>();
    review->SetEnabled(false);
    go->AddComponent<MyReviewScript>();
    go->SetActive(true);
    return review;
  }
  // Also holds for a flow that never started, as on even levels.
  bool Finished(InAppReview* review) {
    return TickUntil([&] { return !review->IsTryingToAskForReview; });
  }
};

TEST_F(ReviewTest, OddLevelsAskForAReviewAndTheFlowRunsToItsEnd) {
  UseReview({});
  for (int level : {0, 1, 2, 3, 10, 11}) {
    SCOPED_TRACE(level);
    // Counts accumulate in the log, so each level starts from an empty one.
    Log::Clear();
    MainMenuControllerSc::SelectedLevel = level;
    InAppReview* review = MakeReviewObject();
    const bool odd = level % 2 == 1;
    EXPECT_EQ(review->enabled(), odd);
    // Checked before any tick: the flag is already up when activation returns.
    EXPECT_EQ(review->IsTryingToAskForReview, odd);
    ASSERT_TRUE(Finished(review));
    EXPECT_EQ(Log::Count("requestFlowOperationRoutine"), odd ? 1 : 0);
    EXPECT_EQ(Log::Count("launchFlowOperationRoutine"), odd ? 1 : 0);
    EXPECT_FALSE(Log::Contains("error"));
    EXPECT_FALSE(review->_myPlayReviewInfo.has_value());
  }
}

TEST_F(ReviewTest, AFailedRequestNeverLaunchesAndAFailedLaunchIsLogged) {
  // `line` is the log text expected, and `launched` tells whether the launch step is entered,
  // which is true even when that launch then fails.
  struct Case {
    engine::ReviewErrorCode request, launch;
    bool offline;
    const char* line;
    bool launched;
  } cases[] = {
      {engine::ReviewErrorCode::ServiceUnavailable, engine::ReviewErrorCode::NoError, false,
       "review info error: ServiceUnavailable", false},
      {engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::NoError, true, "review info error: NetworkError",
       false},
      {engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::Canceled, false, "review launch error: Canceled",
       true},
  };
  // An odd level, otherwise no flow would start.
  MainMenuControllerSc::SelectedLevel = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Log::Clear();
    engine::SimulatedReviewSettings settings;
    settings.requestError = c.request;
    settings.launchError = c.launch;
    UseReview(settings);
    // Set for every case, so the offline one does not leak into the next. That case has no error
    // codes, so its NetworkError comes from reachability alone.
    engine::Network::SetReachability(c.offline ? engine::NetworkReachability::NotReachable
                                               : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    InAppReview* review = MakeReviewObject();
    ASSERT_TRUE(Finished(review));
    EXPECT_TRUE(Log::Contains(c.line));
    EXPECT_EQ(Log::Count("launchFlowOperationRoutine"), c.launched ? 1 : 0);
    EXPECT_FALSE(review->_myPlayReviewInfo.has_value());
  }
}

// Enabling the component again while a flow runs starts no second flow; once it has ended, the
// next enable asks again. Switching the object off mid-flow ends it, so later enables still ask.
TEST_F(ReviewTest, OneFlowAtATime) {
  UseReview({});
  MainMenuControllerSc::SelectedLevel = 1;
  InAppReview* review = MakeReviewObject();
  ASSERT_TRUE(review->IsTryingToAskForReview);
  // Tries both routes to a second start, the component's own enable and the script's, while the
  // first flow is pending.
  review->SetEnabled(false);
  review->SetEnabled(true);
  review->gameObject()->GetComponent<MyReviewScript>()->OnEnable();
  ASSERT_TRUE(Finished(review));
  EXPECT_EQ(Log::Count("requestFlowOperationRoutine"), 1);
  EXPECT_EQ(Log::Count("launchFlowOperationRoutine"), 1);

  review->SetEnabled(false);
  review->SetEnabled(true);
  EXPECT_TRUE(review->IsTryingToAskForReview);
  review->gameObject()->SetActive(false);
  EXPECT_FALSE(review->IsTryingToAskForReview);
  review->gameObject()->SetActive(true);
  ASSERT_TRUE(Finished(review));
  // Three requests: the first flow, the one cut off by deactivation, and the one started on
  // reactivation. The cut-off flow never reached its launch, hence two launches.
  EXPECT_EQ(Log::Count("requestFlowOperationRoutine"), 3);
  EXPECT_EQ(Log::Count("launchFlowOperationRoutine"), 2);
}

}  // namespace
}  // namespace menutest
