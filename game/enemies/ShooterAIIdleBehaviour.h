#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

class ShooterAIStateManager;

// Standing still: the walk blend eases to the standing pose while the idle time runs.
struct ShooterAIIdleBehaviour {
  float idleTransitionDuration = 5.0f;  // blend speed towards standing, per second
  float idleAnimation = 0.0f;

  void Init(ShooterAIStateManager& ai);
  void Run(float dt);

  static void Reflect(engine::RecordBuilder<ShooterAIIdleBehaviour>& b);

 private:
  ShooterAIStateManager* ai_ = nullptr;
};

}  // namespace Korvane
