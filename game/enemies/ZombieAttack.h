#pragma once
#include "engine/anim/StateMachineBehaviour.h"

namespace Dravik {

// On the attack state: flags the attack to the animator and opens the window of the animation
// in which the blow lands.
class ZombieAttack : public engine::StateMachineBehaviour {
  ENGINE_COMPONENT(ZombieAttack, engine::StateMachineBehaviour)

 public:
  float attackStartTime = 0.0f;  // normalised time the blow window opens
  float attackEndTime = 0.0f;    // and closes (exclusive)

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Dravik
