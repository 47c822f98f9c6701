/*
 * Holds a standing zombie in place each frame: the agent stops, the walk blend eases to zero, root
 * motion goes off and the chase target is dropped. Init must run first, since Run dereferences the
 * stored manager.
 */
#include "game/enemies/ZombieIdleBehaviour.h"

#include "engine/anim/Animator.h"
#include "game/enemies/DravikZombieStateManager.h"

namespace Dravik {

void ZombieIdleBehaviour::Reflect(engine::RecordBuilder<ZombieIdleBehaviour>& b) {
  b.Field("idleTransitionDuration", &ZombieIdleBehaviour::idleTransitionDuration)
      .Field("idleAnimation", &ZombieIdleBehaviour::idleAnimation);
}

void ZombieIdleBehaviour::Init(DravikZombieStateManager& zombie) {
  zombie_ = &zombie;
  if (engine::Animator* animator = zombie._animator.Get()) animator->SetFloat("idleAnimation", idleAnimation);
}

void ZombieIdleBehaviour::Run(float dt) {
  DravikZombieStateManager& z = *zombie_;
  if (engine::NavMeshAgent* agent = z.Locomotion.DravikAgent.Get()) agent->Stop();
  z.Locomotion.BlendWalk(0.0f, idleTransitionDuration, dt);
  if (engine::Animator* animator = z._animator.Get()) animator->applyRootMotion = false;
  z.chaseBehaviour.ClearTarget();
  // Shared with the patrol code, which waits for this timer; it stops growing at PatrolDelay,
  // overshooting by less than one dt.
  if (z._globalDelayTimer < z.patrolBehaviour.PatrolDelay) z._globalDelayTimer += dt;
}

}  // namespace Dravik
