/*
 * Turns the progress of the attack animation into flags for the melee code: isAttacking on the
 * animator from entry to exit, and canAttack on the zombie's attackBehaviour, rewritten at each
 * update.
 */
#include "game/enemies/ZombieAttack.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/DravikZombieStateManager.h"

ENGINE_REGISTER_NS(Dravik, ZombieAttack) {
  t.Field("attackStartTime", &Dravik::ZombieAttack::attackStartTime)
      .Field("attackEndTime", &Dravik::ZombieAttack::attackEndTime);
}

namespace Dravik {

void ZombieAttack::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetBool("isAttacking", true);
}

void ZombieAttack::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int) {
  auto* zombie = animator.gameObject()->GetComponent<DravikZombieStateManager>();
  if (!zombie) return;
  const float t = stateInfo.normalizedTime;
  // With 0.3 and 0.5 the window is open at 0.3 and shut at 0.5.
  zombie->attackBehaviour.canAttack = attackStartTime <= t && t < attackEndTime;
}

void ZombieAttack::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetBool("isAttacking", false);
}

}  // namespace Dravik
