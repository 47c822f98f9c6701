/*
 * Drives a zombie as a state machine over the behaviour records it holds. Awake connects the
 * records and starts the sight, attack and hunger routines. Each FixedUpdate lets the health
 * record hold the zombie back, then picks a state in IdentifyStates and runs the matching record.
 * Trigger contacts change things between steps: noise can start a chase, a reached destination
 * leads to idling and touched food to eating. The records share currentZombieState and the chase
 * target through this class, and once the state is Die the step does nothing more.
 */
#include "game/enemies/DravikZombieStateManager.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/enemies/SpawnHelper.h"
#include "game/items/gc_Minimap.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER_NS(Dravik, DravikZombieStateManager) {
  using Z = Dravik::DravikZombieStateManager;
  // The three routine handles are not registered; Awake starts the routines and stores fresh
  // handles.
  t.Field("currentZombieState", &Z::currentZombieState)
      .Field("Locomotion", &Z::Locomotion)
      .Field("idleBehaviour", &Z::idleBehaviour)
      .Field("patrolBehaviour", &Z::patrolBehaviour)
      .Field("sightBehaviour", &Z::sightBehaviour)
      .Field("chaseBehaviour", &Z::chaseBehaviour)
      .Field("attackBehaviour", &Z::attackBehaviour)
      .Field("eatingBehaviour", &Z::eatingBehaviour)
      .Field("offmeshBehaviour", &Z::offmeshBehaviour)
      .Field("drawGizmos", &Z::drawGizmos)
      .Field("ZombieHealthStats", &Z::ZombieHealthStats)
      .Field("ZombieSFX", &Z::ZombieSFX)
      .Field("_animator", &Z::_animator)
      .Field("_globalDelayTimer", &Z::_globalDelayTimer)
      .Field("AllChildRBodies", &Z::AllChildRBodies)
      .Field("AllColliders", &Z::AllColliders)
      .Field("locomotionToggle", &Z::locomotionToggle)
      .Field("idleToggle", &Z::idleToggle)
      .Field("patrolToggle", &Z::patrolToggle)
      .Field("sightToggle", &Z::sightToggle)
      .Field("chaseToggle", &Z::chaseToggle)
      .Field("attackToggle", &Z::attackToggle)
      .Field("eatingToggle", &Z::eatingToggle)
      .Field("healthToggle", &Z::healthToggle)
      .Field("sfxToggle", &Z::sfxToggle)
      .Field("gizmosToggle", &Z::gizmosToggle)
      .Field("offmeshToggle", &Z::offmeshToggle)
      .Method("onDamage", &Z::onDamage)
      .Method("Die", &Z::Die);
}

namespace Dravik {

void ZombieDrawGizmos::Reflect(engine::RecordBuilder<ZombieDrawGizmos>& b) {
  b.Field("drawPath", &ZombieDrawGizmos::drawPath).Field("drawLineToDestination", &ZombieDrawGizmos::drawLineToDestination);
}

void DravikZombieStateManager::Awake() {
  gameObject()->tag = "DravikZombie";
  _animator = gameObject()->GetComponent<engine::Animator>();
  // The animator may sit on a child model instead of the root; true includes inactive children.
  if (!_animator) _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  Locomotion.Init(*this);
  // Our traversal routine crosses links, with the animation of the link's kind.
  if (Locomotion.DravikAgent) Locomotion.DravikAgent->autoTraverseOffMeshLink = false;
  idleBehaviour.Init(*this);
  patrolBehaviour.Init(*this);
  sightBehaviour.Init(*this);
  chaseBehaviour.Init(*this);
  attackBehaviour.Init(*this);
  eatingBehaviour.Init(*this);
  offmeshBehaviour.Init(*this);

  // The sight, attack and eating records have been initialised above, before their routines start.
  sight_ = StartCoroutine(sightBehaviour.SearchRoutine());
  sightBehaviour.CreateSensor();
  attack_ = StartCoroutine(attackBehaviour.SearchRoutine());
  hunger_ = StartCoroutine(eatingBehaviour.HungerRoutine());

  ZombieHealthStats.Init(*this);
  ZombieSFX.Init(*this);

  // A zombie with a SpawnHelper has a target from its first step and gets a minimap icon.
  // IgnoresTriggers later keeps it from being diverted.
  if (const SpawnHelper* helper = gameObject()->GetComponent<SpawnHelper>()) {
    chaseBehaviour.targetPosition = helper->Target;
    if (Korvane::gc_Minimap* minimap = Korvane::gc_Minimap::Instance.Get()) minimap->AttachMinimapIconManually(transform());
  }
  // Runs after CreateSensor, so a collider added there below the root is listed too and goes off
  // at death.
  CollectBodies();
  // Raises the level's count of enemies; Die reports the matching death through OnZombieDeath.
  if (auto* level = engine::FindObjectOfType<GameController_Script>()) level->TotalEnemies += 1;
}

// Puts the ragdoll to sleep: child bodies become kinematic and their colliders go off until
// PerformRagdollDeath wakes them.
void DravikZombieStateManager::CollectBodies() {
  AllChildRBodies.clear();  // a copy of a live zombie arrives with the original's lists
  AllColliders.clear();
  engine::Rigidbody* own = gameObject()->GetComponent<engine::Rigidbody>();
  for (engine::Rigidbody* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
    // The root's own body is no part of the ragdoll; it keeps its settings and Die handles it
    // separately.
    if (body == own) continue;
    AllChildRBodies.emplace_back(body);
    body->isKinematic = true;
    if (auto* collider = body->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  }
  // Lists the root's colliders as well as those just disabled, so Die can switch off everything in
  // one pass.
  for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
    AllColliders.emplace_back(collider);
}

void DravikZombieStateManager::StopSenses() {
  StopCoroutine(sight_);
  StopCoroutine(attack_);
  StopCoroutine(hunger_);
}

void DravikZombieStateManager::FixedUpdate() {
  if (currentZombieState == ZombieStates::Die) return;
  const float dt = engine::Time::deltaTime();
  // Must run before the test below, since it sets both flags and counts the cooldown down.
  // Returning earlier would leave a staggered zombie stuck.
  ZombieHealthStats.ZombieGotHit(dt);
  if (ZombieHealthStats.DisableMotion || ZombieHealthStats.cooldown) return;
  // Picks the state before the switch, so a new state acts in this same step.
  IdentifyStates();
  switch (currentZombieState) {
    case ZombieStates::Idle: idleBehaviour.Run(dt); break;
    case ZombieStates::Patrolling: patrolBehaviour.Run(dt); break;
    case ZombieStates::Chasing: chaseBehaviour.Run(dt); break;
    case ZombieStates::Attacking: attackBehaviour.Run(dt); break;
    case ZombieStates::Eating: eatingBehaviour.Run(dt); break;
    case ZombieStates::Hit:
    case ZombieStates::Die: break;
  }
}

// The tests go from strongest to weakest: attacking and eating are left alone, then come links, a
// running chase, the spawn target and last the choice between idling and patrolling. Attacking and
// Eating must therefore be ended elsewhere.
void DravikZombieStateManager::IdentifyStates() {
  engine::NavMeshAgent* agent = Locomotion.DravikAgent.Get();
  if (!agent || attackBehaviour.isAttackingBarricades || currentZombieState == ZombieStates::Attacking ||
      currentZombieState == ZombieStates::Eating)
    return;
  // isTraversing keeps later steps from starting a second traversal of the same link.
  if (agent->isOnOffMeshLink() && !offmeshBehaviour.isTraversing) {
    StartCoroutine(offmeshBehaviour.Traverse());
    return;
  }
  // A chase holds for as long as its target exists.
  if (currentZombieState == ZombieStates::Chasing && chaseBehaviour.targetPosition) return;
  const SpawnHelper* helper = gameObject()->GetComponent<SpawnHelper>();
  // A spawned zombie with nothing to attack goes back to its spawn target, so it does not fall
  // through to idling or patrolling.
  if (helper && !attackBehaviour.CurrentTarget()) {
    chaseBehaviour.targetPosition = helper->Target;
    currentZombieState = ZombieStates::Chasing;
    return;
  }
  // With a PatrolDelay of 5, a timer at 3 gives Idle and one at 5.02 gives Patrolling. At exactly
  // 5 the state stays as it is.
  if (_globalDelayTimer < patrolBehaviour.PatrolDelay)
    currentZombieState = ZombieStates::Idle;
  else if (_globalDelayTimer > patrolBehaviour.PatrolDelay)
    currentZombieState = ZombieStates::Patrolling;
}

// Zombies with a SpawnHelper already have their target, so noise, destinations and food do not
// distract them.
bool DravikZombieStateManager::IgnoresTriggers() const {
  return currentZombieState == ZombieStates::Die || attackBehaviour.isAttackingBarricades ||
         gameObject()->GetComponent<SpawnHelper>() != nullptr;
}

void DravikZombieStateManager::OnTriggerEnter(engine::Collider* other) {
  if (!other || IgnoresTriggers()) return;
  engine::GameObject* go = other->gameObject();
  if (go->CompareTag("AwarenessTrigger")) {
    // The noise sphere sits on whatever made the noise.
    engine::Transform* owner = other->transform()->parent() ? other->transform()->parent() : other->transform();
    const std::string& chased = chaseBehaviour.currentChasingTargetTag;
    // A chase after the player is never dropped for a noise, and a noise from something with the
    // tag already being chased changes nothing.
    if (chased != "Player" && chased != owner->gameObject()->tag) {
      chaseBehaviour.CanChaseThisTarget(owner);
      if (owner->gameObject()->CompareTag("Player")) sightBehaviour.visibleTargets.emplace_back(owner);
    }
    return;
  }
  // A zombie on its way to food ignores destinations; the contact falls through to the food test
  // below.
  if (go->CompareTag("Destination") && !eatingBehaviour.currentFoodSource) {
    DestinationReached();
    return;
  }
  // The collider touched may belong to a child of the food object, hence the hierarchy test.
  if (eatingBehaviour.currentFoodSource && other->transform()->IsChildOf(eatingBehaviour.currentFoodSource.Get()))
    currentZombieState = ZombieStates::Eating;
}

// Clearing the timer makes the zombie idle for a whole PatrolDelay before it patrols again. The
// last-position marker is only deactivated, not destroyed, so it can be used again.
void DravikZombieStateManager::DestinationReached() {
  if (engine::NavMeshAgent* agent = Locomotion.DravikAgent.Get()) agent->Stop();
  _globalDelayTimer = 0.0f;
  if (chaseBehaviour.lastPlayerPosition) chaseBehaviour.lastPlayerPosition->SetActive(false);
  patrolBehaviour.resetPath = true;
  currentZombieState = ZombieStates::Idle;
}

void DravikZombieStateManager::OnTriggerExit(engine::Collider* other) {
  if (!other || IgnoresTriggers()) return;
  chaseBehaviour.SetLastPlayerPositionVector(other->transform());
}

void DravikZombieStateManager::OnAnimatorMove() { Locomotion.OnAnimatorMove(); }

void DravikZombieStateManager::OnAnimatorIK(int) {
  engine::Animator* animator = _animator.Get();
  if (!animator || !chaseBehaviour.useHeadTrack) return;
  if (currentZombieState != ZombieStates::Chasing && currentZombieState != ZombieStates::Attacking) return;
  const engine::Transform* target = chaseBehaviour.targetPosition.Get();
  // An attacking zombie may have no chase target, so the head follows the attack target instead.
  if (!target) target = attackBehaviour.CurrentTarget();
  if (!target) return;
  animator->SetLookAtWeight(1.0f);
  animator->SetLookAtPosition(target->position());
}

}  // namespace Dravik
