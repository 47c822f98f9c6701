#pragma once
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/FieldTraits.h"

namespace Dravik {

class DravikZombieStateManager;

// How the zombie walks: the agent plans, the animation's root motion sets the pace, and a turn
// wider than the threshold plays the turn-on-spot animation instead of walking round.
struct ZombieLocomotionBehaviour {
  static constexpr float kBlendRate = 5.0f;  // walk blend approach, per second
  static constexpr float kTurningSpeed = 0.1f;  // agent speed while the turn animation plays

  engine::Ref<engine::NavMeshAgent> DravikAgent;
  float walkAnimation = 0.0f;  // the animator float "Vertical"
  bool mirrorLocomotion = false;
  bool useTurnOnSpot = true;
  float PatrolAngleThreshold = 65.0f;
  float ChaseAngleThreshold = 150.0f;

  void Init(DravikZombieStateManager& zombie);
  // Eases the walk blend toward `target` at `rate` per second and writes it.
  void BlendWalk(float target, float rate, float dt);
  // Walking along the agent's path: a turn wider than `threshold` asks for the turn animation,
  // otherwise the walk blend eases toward `blend`. Nothing while a turn or a link crossing runs.
  void TurnOrWalk(float threshold, float blend, float dt);
  // The animation move step: the agent walks at the animation's pace.
  void OnAnimatorMove();
  bool IsTurning() const;

  static void Reflect(engine::RecordBuilder<ZombieLocomotionBehaviour>& b);

 private:
  DravikZombieStateManager* zombie_ = nullptr;
};

}  // namespace Dravik
