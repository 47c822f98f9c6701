#pragma once
#include "engine/anim/StateMachineBehaviour.h"

namespace Korvane {

// On the hit-reaction states: holds the shooter AI still, its left hand off the weapon, while the
// hit plays.
class ShooterAI_MotionToggle : public engine::StateMachineBehaviour {
  ENGINE_COMPONENT(ShooterAI_MotionToggle, engine::StateMachineBehaviour)

 public:
  bool disableMotionWhileHit = true;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Korvane
