#pragma once
#include "engine/anim/StateMachineBehaviour.h"

namespace Dravik {

// On the turn-on-spot state: consumes the turn request and tells the zombie it is turning.
class ZombieTurnOnSpot : public engine::StateMachineBehaviour {
  ENGINE_COMPONENT(ZombieTurnOnSpot, engine::StateMachineBehaviour)

 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Dravik
