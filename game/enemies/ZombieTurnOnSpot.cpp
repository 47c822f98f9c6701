/*
 * Clears the turn request on entry so that it is not taken twice, and keeps ZombieIsTurning true
 * until exit. ZombieLocomotionBehaviour reads that bool to hold back new turns and slow the agent.
 */
#include "game/enemies/ZombieTurnOnSpot.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Dravik, ZombieTurnOnSpot) {}  // no fields

namespace Dravik {

void ZombieTurnOnSpot::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetInteger("ZombieTurn", 0);
  animator.SetBool("ZombieIsTurning", true);
}

void ZombieTurnOnSpot::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetBool("ZombieIsTurning", false);
}

}  // namespace Dravik
