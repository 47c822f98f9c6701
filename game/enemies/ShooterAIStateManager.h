#pragma once
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/CustomEvents.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "game/enemies/AIType.h"
#include "game/enemies/DrawGizmos.h"
#include "game/enemies/ShooterAIAimIK.h"
#include "game/enemies/ShooterAIAttackBehaviour.h"
#include "game/enemies/ShooterAIAudioManager.h"
#include "game/enemies/ShooterAIChaseBehaviour.h"
#include "game/enemies/ShooterAICompanionBehaviour.h"
#include "game/enemies/ShooterAIHealth.h"
#include "game/enemies/ShooterAIIdleBehaviour.h"
#include "game/enemies/ShooterAIPatrolBehaviour.h"
#include "game/enemies/ShooterAISightBehaviour.h"
#include "game/enemies/ShooterAIStates.h"
#include "game/enemies/ShooterAIWeaponBehaviour.h"

namespace Korvane {

class KorvaneFPSController;

// The kit's armed AI, tagged "ShooterAI": an enemy of the player or a companion beside them. Each
// physics step it picks its state and runs that state's record; sight and the attack search run
// as routines. The root needs a (kinematic) rigid body so that its child triggers report their
// contacts here. An enemy counts as one enemy of the level.
class ShooterAIStateManager : public engine::Behaviour {
  ENGINE_COMPONENT(ShooterAIStateManager, engine::Behaviour)

 public:
  static constexpr float kBlendRate = 5.0f;  // walk blend approach, per second
  static constexpr float kHeadLift = 1.0f;   // look this far above a target's feet

  ShooterAIStates currentShooterState = ShooterAIStates::Idle;
  AIType _AIType = AIType::Companion;
  engine::Ref<KorvaneFPSController> Player;  // whom a companion follows
  float walkAnimation = 0.0f;                // the animator float "Vertical"
  ShooterAICompanionBehaviour CompanionBehaviour;
  ShooterAIIdleBehaviour IdleBehaviour;
  ShooterAIPatrolBehaviour PatrolBehaviour;
  ShooterAIChaseBehaviour ChaseBehaviour;
  ShooterAISightBehaviour SightBehaviour;
  ShooterAIAttackBehaviour AttackBehaviour;
  ShooterAIWeaponBehaviour WeaponBehaviour;
  ShooterAIHealth Health;
  ShooterAIAimIK AimIK;
  DrawGizmos DrawGizmosBehaviour;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::NavMeshAgent> _shooterAIAgent;
  float _globalDelayTimer = 0.0f;  // time spent idle
  bool setHandsIK = true;
  ShooterAIAudioManager _audioManager;
  engine::CustomEvents OnDeath;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnAnimatorMove() override;
  void OnAnimatorIK(int layerIndex) override;

  void onDamage(int amount) { Health.onDamage(amount); }
  // Eases the walk blend toward `target` at `rate` per second and writes it.
  void BlendWalk(float target, float rate, float dt);
  // Turns upright to face `point`.
  void Face(const engine::Vector3& point);
  void OnDestinationReached();
  // A dead AI neither looks nor searches.
  void StopSenses();
  bool dead() const { return currentShooterState == ShooterAIStates::Die; }

 private:
  void IdentifyStates();
  void Act(float dt);

  engine::Coroutine sight_, attack_;
};

}  // namespace Korvane
