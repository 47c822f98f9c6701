/*
 * Drives one armed AI: it finds the components, connects the behaviour records and runs the one
 * that fits the current state. Start gives the records a pointer back to this object, and through
 * it they share the agent, the animator, the idle clock and currentShooterState. Each FixedUpdate
 * handles the hit cooldown first, then lets IdentifyStates choose a state and Act run it, and last
 * updates the noise sphere. Trigger and animator callbacks come in separately and read or change
 * the same state.
 */
#include "game/enemies/ShooterAIStateManager.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/Turret.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER_NS(Korvane, ShooterAIStateManager) {
  using S = Korvane::ShooterAIStateManager;
  t.Field("currentShooterState", &S::currentShooterState)
      .Field("_AIType", &S::_AIType)
      .Field("Player", &S::Player)
      .Field("walkAnimation", &S::walkAnimation)
      .Field("CompanionBehaviour", &S::CompanionBehaviour)
      .Field("IdleBehaviour", &S::IdleBehaviour)
      .Field("PatrolBehaviour", &S::PatrolBehaviour)
      .Field("ChaseBehaviour", &S::ChaseBehaviour)
      .Field("SightBehaviour", &S::SightBehaviour)
      .Field("AttackBehaviour", &S::AttackBehaviour)
      .Field("WeaponBehaviour", &S::WeaponBehaviour)
      .Field("Health", &S::Health)
      .Field("AimIK", &S::AimIK)
      .Field("DrawGizmosBehaviour", &S::DrawGizmosBehaviour)
      .Field("_animator", &S::_animator)
      .Field("_shooterAIAgent", &S::_shooterAIAgent)
      .Field("_globalDelayTimer", &S::_globalDelayTimer)
      .Field("setHandsIK", &S::setHandsIK)
      .Field("_audioManager", &S::_audioManager)
      .Field("OnDeath", &S::OnDeath)
      .Method("onDamage", &S::onDamage)
      .Method("OnDestinationReached", &S::OnDestinationReached);
}

namespace Korvane {

void ShooterAIStateManager::Awake() {
  // Sight sweeps and shots recognise a shooter AI by this tag.
  gameObject()->tag = "ShooterAI";
  _animator = gameObject()->GetComponent<engine::Animator>();
  _shooterAIAgent = gameObject()->GetComponent<engine::NavMeshAgent>();
  if (_AIType == AIType::Enemy)
    if (auto* level = engine::FindObjectOfType<GameController_Script>()) level->TotalEnemies += 1;
}

// The Init calls must precede the routines and CreateSensor, which reach this object through a
// pointer that is null until then. Some of them also read the animator and agent fetched in Awake.
void ShooterAIStateManager::Start() {
  CompanionBehaviour.Init(*this);
  IdleBehaviour.Init(*this);
  PatrolBehaviour.Init(*this);
  ChaseBehaviour.Init(*this);
  AttackBehaviour.Init(*this);
  WeaponBehaviour.Init(*this);
  AimIK.Init(*this);
  Health.Init(*this);
  _audioManager.Init(*this);
  SightBehaviour.Init(*this);
  // The handles are kept so that StopSenses can end both routines at death.
  sight_ = StartCoroutine(SightBehaviour.SearchRoutine());
  SightBehaviour.CreateSensor();
  attack_ = StartCoroutine(AttackBehaviour.SearchRoutine());
}

void ShooterAIStateManager::StopSenses() {
  StopCoroutine(sight_);
  StopCoroutine(attack_);
}

void ShooterAIStateManager::BlendWalk(float target, float rate, float dt) {
  // Covers a share of the remaining gap each step, so it slows near the target: from 0 toward 1 at
  // rate 5 and steps of 0.02 it gives 0.1, 0.19, 0.271.
  walkAnimation = engine::Mathf::Lerp(walkAnimation, target, rate * dt);
  if (engine::Animator* animator = _animator.Get()) animator->SetFloat("Vertical", walkAnimation);
}

void ShooterAIStateManager::Face(const engine::Vector3& point) {
  engine::Vector3 look = point;
  look.y = transform()->position().y;  // stay upright
  // A point straight above or below leaves no horizontal direction to look in, so the rotation is
  // kept.
  if ((look - transform()->position()).sqrMagnitude() > 1e-8f) transform()->LookAt(look);
}

void ShooterAIStateManager::FixedUpdate() {
  if (dead()) return;
  const float dt = engine::Time::deltaTime();
  Health.AIGotHit(dt);
  // The state is kept during a hit and picked up again afterwards. The noise sphere is not updated
  // either and stays as the last full step left it.
  if (Health.DisableMotion || Health.cooldown) return;
  IdentifyStates();
  Act(dt);
  const bool firing = currentShooterState == ShooterAIStates::Firing;
  // The sphere reaches as far as this AI's own sight and is on only while it fires; that is how
  // enemies nearby notice the shooting.
  WeaponBehaviour.SetAwareness(firing, SightBehaviour.Range);
}

void ShooterAIStateManager::IdentifyStates() {
  // Idle, patrol and following are chosen only when nothing is going on; a chase, a visible target
  // or a held player or zombie keeps the current state.
  if (currentShooterState == ShooterAIStates::Chase || !SightBehaviour.visibleTargets.empty() ||
      AttackBehaviour.Player || AttackBehaviour.Zombie)
    return;
  if (_AIType == AIType::Enemy) {
    // The idle clock decides: with a PatrolDelay of 3, a reading of 2.9 means Idle and 3.01 means
    // Patrol.
    if (_globalDelayTimer < PatrolBehaviour.PatrolDelay)
      currentShooterState = ShooterAIStates::Idle;
    else if (_globalDelayTimer > PatrolBehaviour.PatrolDelay)
      currentShooterState = ShooterAIStates::Patrol;
  } else {
    CompanionBehaviour.FollowPlayer();
  }
}

void ShooterAIStateManager::Act(float dt) {
  engine::Animator* animator = _animator.Get();
  auto aiming = [animator](bool on) {
    if (animator) animator->SetBool("isAiming", on);
  };
  switch (currentShooterState) {
    case ShooterAIStates::Idle:
      aiming(false);
      IdleBehaviour.Run(dt);
      break;
    case ShooterAIStates::Patrol:
      aiming(false);
      PatrolBehaviour.Run(dt);
      break;
    case ShooterAIStates::Chase:
      aiming(true);
      ChaseBehaviour.Run(dt);
      break;
    case ShooterAIStates::Firing:
      aiming(true);
      AttackBehaviour.Run(dt);
      break;
    // These have no work per step and leave isAiming as the previous state set it.
    case ShooterAIStates::Reload:
    case ShooterAIStates::Hit:
    case ShooterAIStates::Die: break;
  }
}

void ShooterAIStateManager::OnTriggerEnter(engine::Collider* other) {
  // An AI that is firing ignores noises and destinations, so neither can pull it away from its
  // fight.
  if (!other || dead() || currentShooterState == ShooterAIStates::Firing) return;
  engine::GameObject* go = other->gameObject();
  // The noise sphere is centred on the shooter that owns it, so chasing the sphere's transform
  // leads to that shooter. Companions do not react to it.
  if (go->CompareTag("AwarenessTrigger")) {
    // Our own sphere is no news.
    if (_AIType == AIType::Enemy && !other->transform()->IsChildOf(transform()))
      ChaseBehaviour.CanChaseThisTarget(other->transform());
  } else if (go->CompareTag("Destination")) {
    OnDestinationReached();
  }
}

void ShooterAIStateManager::OnTriggerExit(engine::Collider* other) {
  if (!other || dead()) return;
  ChaseBehaviour.SetLastPlayerPositionVector(other->transform());
}

void ShooterAIStateManager::OnDestinationReached() {
  engine::Log::Info("Destination Reached");
  if (engine::NavMeshAgent* agent = _shooterAIAgent.Get()) agent->Stop();
  // Starts a full idle period, so an enemy stands for PatrolDelay before it patrols again.
  _globalDelayTimer = 0.0f;
  if (engine::GameObject* marker = ChaseBehaviour.lastPlayerPosition.Get()) marker->SetActive(false);
  ChaseBehaviour.ClearTarget();
  AttackBehaviour.ClearSlots();
  // Makes the next patrol step pick a waypoint even if the agent still holds a path left over from
  // the chase.
  PatrolBehaviour.resetPath = true;
  currentShooterState = ShooterAIStates::Idle;
}

// The animation sets the pace: a root movement of 0.03 in a frame of 0.02 seconds makes the
// agent's speed 1.5, so the feet match the ground covered.
void ShooterAIStateManager::OnAnimatorMove() {
  engine::NavMeshAgent* agent = _shooterAIAgent.Get();
  engine::Animator* animator = _animator.Get();
  if (!agent || !animator) return;
  // The idle code switches root motion off, so it is switched on again here.
  animator->applyRootMotion = true;
  const float dt = engine::Time::deltaTime();
  // A paused frame moves nothing: keep the pace it had.
  if (dt > 0.0f) agent->speed = animator->deltaPosition().magnitude() / dt;
}

// Order matters, since a later call replaces an earlier one for the same goal: first a companion's
// look at the player, then the grip on the weapon, head tracking, and last the firing pose.
void ShooterAIStateManager::OnAnimatorIK(int) {
  engine::Animator* animator = _animator.Get();
  const engine::Transform* leftHand = AimIK.LeftHandIK.Get();
  // The left hand target is needed for everything below, so without it the head does not turn
  // either.
  if (!animator || !leftHand) return;
  const ShooterAIStates state = currentShooterState;
  if (_AIType == AIType::Companion && (state == ShooterAIStates::Idle || state == ShooterAIStates::Patrol))
    if (KorvaneFPSController* player = Player.Get()) {
      animator->SetLookAtWeight(1.0f);
      animator->SetLookAtPosition(player->transform()->position() + engine::Vector3::up() * kHeadLift);
    }
  // An unarmed AI has nothing to grip or aim, so it gets no more than the companion's look.
  if (!WeaponBehaviour.weaponObject) return;
  // The hand is not pinned to the weapon during a reload, which leaves it to the animation.
  if (setHandsIK && !dead() && !AttackBehaviour.isReloading) {
    animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, 1.0f);
    animator->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, 1.0f);
    animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, leftHand->position());
    animator->SetIKRotation(engine::AvatarIKGoal::LeftHand, leftHand->rotation());
  }
  if (ChaseBehaviour.useHeadTrack) {
    const engine::Transform* look = nullptr;
    if (state == ShooterAIStates::Chase) look = ChaseBehaviour.targetPosition.Get();
    if (state == ShooterAIStates::Firing) {
      // The head's order: player, zombie, shooter AI, turret.
      ShooterAIAttackBehaviour& a = AttackBehaviour;
      if (a.Player) look = a.Player->transform();
      else if (a.Zombie) look = a.Zombie->transform();
      else if (a.ShooterAI) look = a.ShooterAI->transform();
      else if (a.Turret) look = a.Turret->transform();
    }
    // Stays null in other states, or when no target is held, and the head is then left as it was.
    if (look) {
      animator->SetLookAtWeight(1.0f);
      animator->SetLookAtPosition(look->position() + engine::Vector3::up() * kHeadLift);
    }
  }
  if (state == ShooterAIStates::Firing) {
    if (const engine::Transform* aimHand = AimIK.LeftHandAimIK.Get()) {
      // Replaces the grip set above with the aiming one. No weight is set here, so the hand
      // follows only as far as the weights already in force allow.
      animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, aimHand->position());
      animator->SetIKRotation(engine::AvatarIKGoal::LeftHand, aimHand->rotation());
    }
    if (const engine::Transform* spine = AimIK.SpineTransform.Get())
      animator->SetBoneLocalRotation(engine::HumanBodyBones::Chest, spine->localRotation());  // our figures' spine bone
  }
  if (Health.DisableMotion) AimIK.RotateSpine();
}

}  // namespace Korvane
