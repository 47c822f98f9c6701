#pragma once
#include "engine/object/Behaviour.h"

// Asks for an in-app review after odd-numbered levels: enables the InAppReview beside it.
class MyReviewScript : public engine::Behaviour {
  ENGINE_COMPONENT(MyReviewScript, engine::Behaviour)

 public:
  void OnEnable() override;
};
