/*
 * Keeps the shooter AI in Reload while an animator state plays, then fills the magazine and puts
 * back the state saved on entry.
 */
#include "game/enemies/ShooterAI_ReloadToggle.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/ShooterAIStateManager.h"

ENGINE_REGISTER_NS(Korvane, ShooterAI_ReloadToggle) {
  t.Field("cacheState", &Korvane::ShooterAI_ReloadToggle::cacheState);
}

namespace Korvane {

void ShooterAI_ReloadToggle::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // Set ahead of the early return, so the flag follows the animation even with no living AI.
  animator.SetBool("isReloading", true);
  auto* ai = animator.gameObject()->GetComponent<ShooterAIStateManager>();
  if (!ai || ai->dead()) return;
  // Has to be read before the next line overwrites it.
  cacheState = ai->currentShooterState;
  ai->currentShooterState = ShooterAIStates::Reload;
}

void ShooterAI_ReloadToggle::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetBool("isReloading", false);
  auto* ai = animator.gameObject()->GetComponent<ShooterAIStateManager>();
  // A reload cut short by death leaves the AI dead.
  if (!ai || ai->dead()) return;
  ai->WeaponBehaviour.RefillAmmo();
  ai->currentShooterState = cacheState;
}

}  // namespace Korvane
