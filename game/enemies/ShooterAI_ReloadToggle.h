#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "game/enemies/ShooterAIStates.h"

namespace Korvane {

// On the reload state: the shooter AI is in Reload while it plays and has a full magazine, and
// its state from before, when it ends.
class ShooterAI_ReloadToggle : public engine::StateMachineBehaviour {
  ENGINE_COMPONENT(ShooterAI_ReloadToggle, engine::StateMachineBehaviour)

 public:
  ShooterAIStates cacheState = ShooterAIStates::Idle;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Korvane
