/*
 * Hands out numbered review tickets and spends them on a placeholder card. Both calls return an
 * unfinished task at once and complete it later from the shared callback thread. Tickets are
 * touched only under the gate's mutex, and the destructor closes the gate so late work no longer
 * reaches the object.
 */
#include "engine/services/SimulatedReview.h"

#include "engine/net/Network.h"
#include "engine/runtime/Log.h"
#include "engine/services/AdOverlay.h"

namespace engine {

const char* ReviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::Canceled: return "Canceled";
    default: return "ErrorUnknown";
  }
}

SimulatedReview::SimulatedReview(SimulatedReviewSettings settings)
    : settings_(settings), gate_(std::make_shared<CallbackGate>()), thread_(std::make_shared<CallbackThread>()) {}

SimulatedReview::~SimulatedReview() { gate_->Close(); }

ServiceTask<ReviewRequestResult> SimulatedReview::RequestReviewFlow() {
  ServiceTask<ReviewRequestResult> task;
  ReviewRequestResult result;
  result.error = Network::internetReachability() == NetworkReachability::NotReachable ? ReviewErrorCode::NetworkError
                                                                                        : settings_.requestError;
  // Connectivity was read at the call, not after the delay, and being offline wins over
  // requestError. If the gate has closed before this work runs, no ticket is issued and the task
  // still completes, as Canceled.
  auto gate = gate_;
  thread_->Post(settings_.delaySeconds, [this, gate, task, result]() mutable {
    if (!gate->Run([&] {
          if (result.error == ReviewErrorCode::NoError) {
            result.info.ticket = nextTicket_++;
            tickets_.insert(result.info.ticket);
          }
        }))
      result.error = ReviewErrorCode::Canceled;
    task.SetResult(result);
  });
  return task;
}

ServiceTask<ReviewErrorCode> SimulatedReview::LaunchReviewFlow(const ReviewInfo& info) {
  ServiceTask<ReviewErrorCode> task;
  bool valid = false;
  {
    std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
    valid = tickets_.erase(info.ticket) > 0;  // a ticket is good for one launch
  }
  // The ticket is already spent here, even if launchError then fails the launch, so a retry needs
  // a new request.
  if (!valid || settings_.launchError != ReviewErrorCode::NoError) {
    const ReviewErrorCode code = valid ? settings_.launchError : ReviewErrorCode::InvalidRequest;
    thread_->Post(settings_.delaySeconds, [task, code] { task.SetResult(code); });
    return task;
  }
  AdPanel card;
  card.kind = AdPanelKind::ReviewCard;
  card.title = "Rate this game (review card)";
  auto thread = thread_;
  // Captures no `this`, so the card may outlive the SDK object. The bool is ignored: however the
  // card closes, the result is NoError.
  const int id = AdOverlay::Open(card, [task, thread](bool) {
    thread->Post(0.0f, [task] { task.SetResult(ReviewErrorCode::NoError); });
  });
  if (!AdOverlay::interactive()) {
    Log::Info("Simulated review: the review card is shown as a placeholder panel");
    // With the default settings the headless press comes after 0.2 + 1.5 = 1.7 seconds.
    thread_->Post(settings_.delaySeconds + settings_.cardSeconds, [id] { AdOverlay::Press(id); });
  }
  return task;
}

}  // namespace engine
