#pragma once
#include <optional>

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "engine/services/ReviewSdk.h"

// The platform's in-app review card, asked for each time this component is enabled (by
// MyReviewScript). One request flow at a time: enabling it again while one runs starts nothing.
class InAppReview : public engine::Behaviour {
  ENGINE_COMPONENT(InAppReview, engine::Behaviour)

 public:
  engine::ReviewSdk* _myReviewManager = nullptr;  // taken anew for each request
  bool IsTryingToAskForReview = false;            // a flow is running
  std::optional<engine::ReviewInfo> _myPlayReviewInfo;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine requestFlowOperationRoutine();
  engine::Routine launchFlowOperationRoutine();
};
