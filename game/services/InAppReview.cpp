/*
 * Runs the platform's review flow in two coroutines: one requests the review info, the other
 * launches the card with it. OnEnable starts the first, which starts the second on success.
 * IsTryingToAskForReview stays true across that handover, and each way out of the flow clears it,
 * since a flag left set would block all later requests.
 */
#include "game/services/InAppReview.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"

ENGINE_REGISTER(InAppReview) {
  t.Field("IsTryingToAskForReview", &InAppReview::IsTryingToAskForReview);
}

using engine::Log;
using engine::ReviewErrorCode;

void InAppReview::OnEnable() {
  if (IsTryingToAskForReview) {
    Log::Info("InAppReview: a review flow is running already; nothing more is asked");
    return;
  }
  IsTryingToAskForReview = true;
  StartCoroutine(requestFlowOperationRoutine());
}

void InAppReview::OnDisable() {
  // Switching the object off ends its routines: the flow is over, and the next enable may ask.
  if (!gameObject()->activeInHierarchy()) {
    IsTryingToAskForReview = false;
    _myPlayReviewInfo.reset();
  }
}

engine::Routine InAppReview::requestFlowOperationRoutine() {
  Log::Info("requestFlowOperationRoutine");
  _myReviewManager = &engine::Services::Get().review();
  const engine::ServiceTask<engine::ReviewRequestResult> request = _myReviewManager->RequestReviewFlow();
  co_await request.Wait();
  // A task that ended without a value (faulted, cancelled) counts as the platform's unknown error.
  const ReviewErrorCode error = request.isCompleted() ? request.result().error : ReviewErrorCode::ErrorUnknown;
  if (error != ReviewErrorCode::NoError) {
    Log::Info(std::string("review info error: ") + engine::ReviewErrorName(error));
    IsTryingToAskForReview = false;
    co_return;
  }
  _myPlayReviewInfo = request.result().info;
  StartCoroutine(launchFlowOperationRoutine());
}

engine::Routine InAppReview::launchFlowOperationRoutine() {
  Log::Info("launchFlowOperationRoutine");
  // The launch below dereferences both, and OnDisable may have emptied the info.
  if (!_myReviewManager || !_myPlayReviewInfo) {
    IsTryingToAskForReview = false;
    co_return;
  }
  const engine::ServiceTask<ReviewErrorCode> launch = _myReviewManager->LaunchReviewFlow(*_myPlayReviewInfo);
  co_await launch.Wait();
  // The info serves one launch; the next flow has to request its own.
  _myPlayReviewInfo.reset();
  const ReviewErrorCode error = launch.isCompleted() ? launch.result() : ReviewErrorCode::ErrorUnknown;
  if (error != ReviewErrorCode::NoError) {
    Log::Info(std::string("review launch error: ") + engine::ReviewErrorName(error));
  } else {
    // After a successful launch the flag stays set for one more frame before another flow may
    // start.
    co_await engine::NextFrame{};
  }
  IsTryingToAskForReview = false;
}
