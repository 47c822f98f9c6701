/*
 * Couples the navigation agent to the animator. TurnOrWalk compares the facing with the agent's
 * desired velocity and either requests a turn animation or eases the walk blend, and
 * OnAnimatorMove feeds the animation's pace back as the agent's speed. Init must come first, as it
 * stores the manager and finds the agent.
 */
#include "game/enemies/ZombieLocomotionBehaviour.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"

namespace Dravik {

void ZombieLocomotionBehaviour::Reflect(engine::RecordBuilder<ZombieLocomotionBehaviour>& b) {
  using L = ZombieLocomotionBehaviour;
  b.Field("DravikAgent", &L::DravikAgent)
      .Field("walkAnimation", &L::walkAnimation)
      .Field("mirrorLocomotion", &L::mirrorLocomotion)
      .Field("useTurnOnSpot", &L::useTurnOnSpot)
      .Field("PatrolAngleThreshold", &L::PatrolAngleThreshold)
      .Field("ChaseAngleThreshold", &L::ChaseAngleThreshold);
}

void ZombieLocomotionBehaviour::Init(DravikZombieStateManager& zombie) {
  zombie_ = &zombie;
  DravikAgent = zombie.gameObject()->GetComponent<engine::NavMeshAgent>();
  if (engine::Animator* animator = zombie._animator.Get()) animator->SetBool("LocomotionMirror", mirrorLocomotion);
}

void ZombieLocomotionBehaviour::BlendWalk(float target, float rate, float dt) {
  // Each call covers a fraction rate * dt of what is left: with rate 5 and dt 0.02 a blend going
  // from 0 to 1 reads 0.1, then 0.19.
  walkAnimation = engine::Mathf::Lerp(walkAnimation, target, rate * dt);
  if (engine::Animator* animator = zombie_ ? zombie_->_animator.Get() : nullptr)
    animator->SetFloat("Vertical", walkAnimation);
}

bool ZombieLocomotionBehaviour::IsTurning() const {
  const engine::Animator* animator = zombie_ ? zombie_->_animator.Get() : nullptr;
  return animator && animator->GetBool("ZombieIsTurning");
}

void ZombieLocomotionBehaviour::TurnOrWalk(float threshold, float blend, float dt) {
  engine::NavMeshAgent* agent = DravikAgent.Get();
  if (!zombie_ || !agent || IsTurning() || zombie_->offmeshBehaviour.isTraversing) return;
  const engine::Transform* self = zombie_->transform();
  const float a = engine::Vector3::SignedAngle(self->forward(), agent->desiredVelocity(), engine::Vector3::up());
  if (std::fabs(a) > threshold && useTurnOnSpot) {
    // The sign picks the side. The request stands until ZombieTurnOnSpot clears it on entering the
    // turn state and raises ZombieIsTurning, which then makes this method return early.
    if (engine::Animator* animator = zombie_->_animator.Get()) animator->SetInteger("ZombieTurn", a > 0.0f ? 1 : -1);
    return;
  }
  BlendWalk(blend, kBlendRate, dt);
}

void ZombieLocomotionBehaviour::OnAnimatorMove() {
  engine::NavMeshAgent* agent = DravikAgent.Get();
  engine::Animator* animator = zombie_ ? zombie_->_animator.Get() : nullptr;
  if (!agent || !animator) return;
  const ZombieStates state = zombie_->currentZombieState;
  if (state != ZombieStates::Patrolling && state != ZombieStates::Chasing) return;
  if (IsTurning()) {
    agent->speed = kTurningSpeed;
    return;
  }
  animator->applyRootMotion = true;
  const float dt = engine::Time::deltaTime();
  const float pace = animator->deltaPosition().magnitude() / dt;
  // With no movement and a zero dt the division is 0/0, which gives NaN; the agent then keeps its
  // previous speed.
  if (!std::isnan(pace)) agent->speed = pace;
}

}  // namespace Dravik
