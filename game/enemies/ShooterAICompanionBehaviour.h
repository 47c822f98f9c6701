#pragma once
#include "engine/math/Vector3.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

class ShooterAIStateManager;

// How a companion keeps to the player: walks up to PlayerDistance of them at FollowAnimation.
struct ShooterAICompanionBehaviour {
  float PlayerDistance = 1.0f;  // stopping distance while following
  float FollowAnimation = 2.0f;  // walk blend while following
  bool AllowDamageFromPlayer = true;  // false: the companion cannot be hurt at all

  void Init(ShooterAIStateManager& ai) { ai_ = &ai; }
  // One follow step: head for the player; at them, face them and stand.
  void FollowPlayer();

  static void Reflect(engine::RecordBuilder<ShooterAICompanionBehaviour>& b);

 private:
  ShooterAIStateManager* ai_ = nullptr;
  engine::Vector3 requested_;  // the goal last given to the agent
};

}  // namespace Korvane
