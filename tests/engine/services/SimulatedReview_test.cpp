/*
 * Exercises the two-step review flow: a request hands out a ticket, and launching with that ticket
 * puts a card on the overlay until the launch task ends. Both steps answer through tasks carrying
 * a ReviewErrorCode, which Await polls to completion. The overlay and the reachability setting are
 * global state, so the fixture resets them before and after each test.
 */
#include "engine/services/SimulatedReview.h"

#include <gtest/gtest.h>

#include "../io/IoTestSupport.h"
#include "engine/net/Network.h"
#include "engine/services/AdOverlay.h"

namespace engine {
namespace {

SimulatedReviewSettings QuickReview() {
  SimulatedReviewSettings s;
  s.delaySeconds = 0.005f;
  s.cardSeconds = 0.03f;
  return s;
}

template <class T>
T Await(const ServiceTask<T>& task) {
  testutil::WaitFor([&] { return task.isDone(); });
  return task.result();
}

class SimulatedReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdOverlay::Clear();
    AdOverlay::SetInteractive(false);
    Network::ClearReachabilitySetting();
  }
  void TearDown() override {
    AdOverlay::Clear();
    Network::ClearReachabilitySetting();
  }
};

TEST_F(SimulatedReviewTest, ARequestGivesAOneUseTicketThatLaunchesTheCard) {
  SimulatedReview review(QuickReview());
  auto request = Await(review.RequestReviewFlow());
  ASSERT_EQ(request.error, ReviewErrorCode::NoError);
  // The launch is not awaited yet, because the card can only be seen on the overlay while the task
  // is still running.
  auto launch = review.LaunchReviewFlow(request.info);
  ASSERT_EQ(AdOverlay::Panels().size(), 1u);
  EXPECT_EQ(AdOverlay::Panels()[0].kind, AdPanelKind::ReviewCard);
  EXPECT_EQ(Await(launch), ReviewErrorCode::NoError);
  EXPECT_TRUE(AdOverlay::Panels().empty());
  // The first launch spent this ticket, and a default ReviewInfo was not issued by any request;
  // both are refused with the same code.
  EXPECT_EQ(Await(review.LaunchReviewFlow(request.info)), ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(Await(review.LaunchReviewFlow(ReviewInfo{})), ReviewErrorCode::InvalidRequest);
}

TEST_F(SimulatedReviewTest, ErrorsComeAsNamedCodes) {
  SimulatedReviewSettings s = QuickReview();
  s.requestError = ReviewErrorCode::ServiceUnavailable;
  SimulatedReview failing(s);
  auto r = Await(failing.RequestReviewFlow());
  EXPECT_STREQ(ReviewErrorName(r.error), "ServiceUnavailable");

  SimulatedReview review(QuickReview());
  Network::SetReachability(NetworkReachability::NotReachable);
  EXPECT_STREQ(ReviewErrorName(Await(review.RequestReviewFlow()).error), "NetworkError");
  // Reachability is shared by all services, so it goes back to normal before badLaunch needs a
  // successful request.
  Network::ClearReachabilitySetting();

  s = QuickReview();
  s.launchError = ReviewErrorCode::ErrorUnknown;
  SimulatedReview badLaunch(s);
  auto ticket = Await(badLaunch.RequestReviewFlow());
  EXPECT_EQ(Await(badLaunch.LaunchReviewFlow(ticket.info)), ReviewErrorCode::ErrorUnknown);
  EXPECT_TRUE(AdOverlay::Panels().empty());
}

}  // namespace
}  // namespace engine
