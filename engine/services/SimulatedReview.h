#pragma once
#include <memory>
#include <set>

#include "engine/services/CallbackGate.h"
#include "engine/services/CallbackThread.h"
#include "engine/services/ReviewSdk.h"

namespace engine {

struct SimulatedReviewSettings {
  ReviewErrorCode requestError = ReviewErrorCode::NoError;  // forced outcome of every request
  ReviewErrorCode launchError = ReviewErrorCode::NoError;   // forced outcome of every launch
  float delaySeconds = 0.2f;
  float cardSeconds = 1.5f;  // how long the headless player looks at the card
};

// A review flow that behaves like the real one: a request gives a one-use ticket (or the
// network error while offline), a launch shows a closable placeholder card and completes when
// it closes. Tasks end on the simulation's own thread.
class SimulatedReview : public ReviewSdk {
 public:
  explicit SimulatedReview(SimulatedReviewSettings settings = {});
  ~SimulatedReview() override;
  ServiceTask<ReviewRequestResult> RequestReviewFlow() override;
  ServiceTask<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override;

 private:
  const SimulatedReviewSettings settings_;
  std::shared_ptr<CallbackGate> gate_;  // guards the tickets
  std::set<int> tickets_;
  int nextTicket_ = 1;
  std::shared_ptr<CallbackThread> thread_;
};

}  // namespace engine
