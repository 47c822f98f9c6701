#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "game/enemies/DravikZombieHealth.h"
#include "game/enemies/DravikZombieSFX.h"
#include "game/enemies/ZombieAttackBehaviour.h"
#include "game/enemies/ZombieChaseTargetBehaviour.h"
#include "game/enemies/ZombieEatingBehaviour.h"
#include "game/enemies/ZombieIdleBehaviour.h"
#include "game/enemies/ZombieLocomotionBehaviour.h"
#include "game/enemies/ZombieOffMeshBehaviour.h"
#include "game/enemies/ZombiePatrolBehaviour.h"
#include "game/enemies/ZombieSightBehaviour.h"
#include "game/enemies/ZombieStates.h"

namespace Dravik {

// Editor-only debug drawing switches.
struct ZombieDrawGizmos {
  bool drawPath = false;               // the agent's path
  bool drawLineToDestination = false;  // a line to its destination
  static void Reflect(engine::RecordBuilder<ZombieDrawGizmos>& b);
};

// A zombie of the first-person levels: picks its state each physics step and runs the behaviour
// record of that state; sight, attack search and hunger run as routines. The root needs a
// (kinematic) rigid body so that the child "Sensor Trigger" reports its contacts here.
class DravikZombieStateManager : public engine::Behaviour {
  ENGINE_COMPONENT(DravikZombieStateManager, engine::Behaviour)

 public:
  ZombieStates currentZombieState = ZombieStates::Idle;
  ZombieLocomotionBehaviour Locomotion;
  ZombieIdleBehaviour idleBehaviour;
  ZombiePatrolBehaviour patrolBehaviour;
  ZombieSightBehaviour sightBehaviour;
  ZombieChaseTargetBehaviour chaseBehaviour;
  ZombieAttackBehaviour attackBehaviour;
  ZombieEatingBehaviour eatingBehaviour;
  ZombieOffMeshBehaviour offmeshBehaviour;
  ZombieDrawGizmos drawGizmos;
  DravikZombieHealth ZombieHealthStats;
  DravikZombieSFX ZombieSFX;
  engine::Ref<engine::Animator> _animator;
  float _globalDelayTimer = 0.0f;  // time spent idle
  std::vector<engine::Ref<engine::Rigidbody>> AllChildRBodies;
  std::vector<engine::Ref<engine::Collider>> AllColliders;
  // Editor fold-outs.
  bool locomotionToggle = false, idleToggle = false, patrolToggle = false, sightToggle = false, chaseToggle = false,
       attackToggle = false, eatingToggle = false, healthToggle = false, sfxToggle = false, gizmosToggle = false,
       offmeshToggle = false;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnAnimatorMove() override;
  void OnAnimatorIK(int layerIndex) override;

  void onDamage(int amount) { ZombieHealthStats.onDamage(amount); }
  void Die() { ZombieHealthStats.Die(true); }
  void PerformRagdollDeath(float force, const engine::Vector3& position, float radius) {
    ZombieHealthStats.PerformRagdollDeath(force, position, radius);
  }
  // A dead zombie neither looks, attacks nor grows hungry.
  void StopSenses();

 private:
  void IdentifyStates();
  void CollectBodies();
  bool IgnoresTriggers() const;
  void DestinationReached();

  engine::Coroutine sight_, attack_, hunger_;
};

}  // namespace Dravik
