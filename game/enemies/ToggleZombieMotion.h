#pragma once
#include "engine/anim/StateMachineBehaviour.h"

namespace Dravik {

// On the hit states: holds the zombie still while the hit plays.
class ToggleZombieMotion : public engine::StateMachineBehaviour {
  ENGINE_COMPONENT(ToggleZombieMotion, engine::StateMachineBehaviour)

 public:
  bool disableMotionWhileHit = false;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Dravik
