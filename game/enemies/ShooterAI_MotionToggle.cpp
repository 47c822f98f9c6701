/*
 * Holds the animator's DisableMotion flag up for the length of a state and takes the shooter's
 * hands off IK on entry.
 */
#include "game/enemies/ShooterAI_MotionToggle.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/ShooterAIStateManager.h"

ENGINE_REGISTER_NS(Korvane, ShooterAI_MotionToggle) {
  t.Field("disableMotionWhileHit", &Korvane::ShooterAI_MotionToggle::disableMotionWhileHit);
}

namespace Korvane {

void ShooterAI_MotionToggle::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (!disableMotionWhileHit) return;
  animator.SetBool("DisableMotion", true);
  if (auto* ai = animator.gameObject()->GetComponent<ShooterAIStateManager>()) ai->setHandsIK = false;
}

void ShooterAI_MotionToggle::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // Cleared without asking disableMotionWhileHit, so the flag cannot stay up if the option changes
  // during the state.
  animator.SetBool("DisableMotion", false);
}

}  // namespace Korvane
