/*
 * Holds a standing AI in place and runs the idle clock. That clock, _globalDelayTimer, is shared:
 * IdentifyStates and the patrol code read it to decide when to walk on.
 */
#include "game/enemies/ShooterAIIdleBehaviour.h"

#include "game/enemies/ShooterAIStateManager.h"

namespace Korvane {

void ShooterAIIdleBehaviour::Reflect(engine::RecordBuilder<ShooterAIIdleBehaviour>& b) {
  b.Field("idleTransitionDuration", &ShooterAIIdleBehaviour::idleTransitionDuration)
      .Field("idleAnimation", &ShooterAIIdleBehaviour::idleAnimation);
}

void ShooterAIIdleBehaviour::Init(ShooterAIStateManager& ai) {
  ai_ = &ai;
  if (engine::Animator* animator = ai._animator.Get()) animator->SetFloat("Vertical", 0.0f);
}

void ShooterAIIdleBehaviour::Run(float dt) {
  ShooterAIStateManager& ai = *ai_;
  if (engine::NavMeshAgent* agent = ai._shooterAIAgent.Get()) agent->Stop();
  ai.BlendWalk(0.0f, idleTransitionDuration, dt);
  if (engine::Animator* animator = ai._animator.Get()) animator->applyRootMotion = false;
  // Counting ends once the delay is reached, so the clock overshoots PatrolDelay by less than one
  // step.
  if (ai._globalDelayTimer < ai.PatrolBehaviour.PatrolDelay) ai._globalDelayTimer += dt;
}

}  // namespace Korvane
