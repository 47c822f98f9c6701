/*
 * Steers a companion toward the player and picks the state the rest of the step acts on.
 * IdentifyStates calls it for a companion that has nothing to chase or fight. While the player is
 * out of reach it sets Patrol, so the patrol code does the actual walking; on arrival it sets
 * Idle.
 */
#include "game/enemies/ShooterAICompanionBehaviour.h"

#include "game/enemies/ShooterAIStateManager.h"
#include "game/fps/KorvaneFPSController.h"

namespace Korvane {

void ShooterAICompanionBehaviour::Reflect(engine::RecordBuilder<ShooterAICompanionBehaviour>& b) {
  using C = ShooterAICompanionBehaviour;
  b.Field("PlayerDistance", &C::PlayerDistance)
      .Field("FollowAnimation", &C::FollowAnimation)
      .Field("AllowDamageFromPlayer", &C::AllowDamageFromPlayer);
}

void ShooterAICompanionBehaviour::FollowPlayer() {
  ShooterAIStateManager& ai = *ai_;
  engine::NavMeshAgent* agent = ai._shooterAIAgent.Get();
  KorvaneFPSController* player = ai.Player.Get();
  if (!agent || !player || ai.AttackBehaviour.Zombie || ai.dead()) return;
  const engine::Vector3 goal = player->transform()->position();
  // A new plan only when the player moved: planning every step would restart the walk.
  if (!agent->hasPath() || (goal - requested_).sqrMagnitude() > 0.01f) {
    // The squared limit 0.01 is a distance of 0.1: a player 0.05 from the last goal gives 0.0025
    // and keeps the old path.
    agent->SetDestination(goal);
    requested_ = goal;
  }
  // Walk blends toward PatrolAnimation, so the follow pace has to be handed over through that
  // field.
  ai.PatrolBehaviour.PatrolAnimation = FollowAnimation;
  agent->stoppingDistance = PlayerDistance;
  if (agent->remainingDistance() <= agent->stoppingDistance) {
    ai.Face(goal);
    ai.currentShooterState = ShooterAIStates::Idle;
    if (ai.AimIK.DebugAimIK) ai._AIType = AIType::Enemy;
  } else {
    ai.currentShooterState = ShooterAIStates::Patrol;
  }
}

}  // namespace Korvane
