/*
 * Holds the animator's DisableMotion flag up during a state if the option asks for it.
 */
#include "game/enemies/ToggleZombieMotion.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Dravik, ToggleZombieMotion) {
  t.Field("disableMotionWhileHit", &Dravik::ToggleZombieMotion::disableMotionWhileHit);
}

namespace Dravik {

void ToggleZombieMotion::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (disableMotionWhileHit) animator.SetBool("DisableMotion", true);
}

void ToggleZombieMotion::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // Unconditional, so the flag comes down even if the option was switched off mid-state.
  animator.SetBool("DisableMotion", false);
}

}  // namespace Dravik
