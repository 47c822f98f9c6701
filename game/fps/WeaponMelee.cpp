/*
 * Runs a melee weapon in a per-frame cycle: list the targets in range, let the recoil settle,
 * update readiness, then start a swing if the player asks for one. A swing plays an animation and
 * starts Blow, which waits for the strike moment and calls ApplyDamage. The state in _MeleeAttack
 * ties these steps together: attackTimer and canAttack hold back the next swing, and hasAttacked
 * limits a swing to one blow. Update does nothing until Initialize has finished.
 */
#include "game/fps/WeaponMelee.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/items/DestructibleProps.h"

ENGINE_REGISTER_NS(Korvane, WeaponMelee) {
  using M = Korvane::WeaponMelee;
  t.Field("WeaponName", &M::WeaponName)
      .Field("Weapon_ID", &M::Weapon_ID)
      .Field("isAvailable", &M::isAvailable)
      .Field("_MeleeAttack", &M::_MeleeAttack)
      .Field("_MeleeAnimations", &M::_MeleeAnimations)
      .Field("_MeleeAttackRange", &M::_MeleeAttackRange)
      .Field("_MeleeHitParticles", &M::_MeleeHitParticles)
      .Field("recoilProperties", &M::recoilProperties)
      .Field("_controller", &M::_controller);
}

namespace Korvane {

void MeleeAttackProperties::Reflect(engine::RecordBuilder<MeleeAttackProperties>& b) {
  using P = MeleeAttackProperties;
  b.Field("maxDamage", &P::maxDamage)
      .Field("minDamage", &P::minDamage)
      .Field("attackDelay", &P::attackDelay)
      .Field("attackTimer", &P::attackTimer)
      .Field("canAttack", &P::canAttack)
      .Field("hasAttacked", &P::hasAttacked);
}

int MeleeAttackProperties::RollDamage() const {
  if (maxDamage <= minDamage) return maxDamage;
  // With the default 5 and 15 the call is RangeInt(6, 16), whose upper end is left out, giving 6
  // to 15.
  return engine::Random::RangeInt(minDamage + 1, maxDamage + 1);
}

namespace {

// Finds where the hit effect goes; a null animator or a rig without a head bone gives the
// fallback.
engine::Transform* HeadBoneOr(engine::Animator* animator, engine::Transform* fallback) {
  engine::Transform* head = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
  return head ? head : fallback;
}

}  // namespace

void WeaponMelee::Start() {
  // Set before the routine starts, so OnEnable can tell a set-up that was broken off from one not
  // yet begun.
  started_ = true;
  StartCoroutine(Initialize());
}

void WeaponMelee::OnEnable() {
  // Put away before its first frame ended, the set-up starts again at the next draw.
  if (started_ && !initialized_) StartCoroutine(Initialize());
}

engine::Routine WeaponMelee::Initialize() {
  co_await engine::WaitForEndOfFrame{};
  _controller = KorvaneFPSController::Instance;
  _MeleeAttack.canAttack = true;
  // A full timer makes the weapon ready without an initial wait.
  _MeleeAttack.attackTimer = _MeleeAttack.attackDelay;
  _MeleeAttackRange.Initialize(_controller.Get(), engine::Camera::main());
  _MeleeAnimations.Initialize(this);
  recoilProperties.Initialize(transform(), nullptr, GetComponent<WeaponProceduralKorvane>());
  initialized_ = true;
}

void WeaponMelee::Update() {
  if (!initialized_) return;
  if (!_controller) _controller = KorvaneFPSController::Instance;
  KorvaneFPSController* controller = _controller.Get();
  if (!controller) return;
  // Covers a range that was set up before the controller existed.
  if (!_MeleeAttackRange._controller) _MeleeAttackRange.Initialize(controller, engine::Camera::main());

  _MeleeAttackRange.SearchTargets();
  recoilProperties.returnToRot_Melee();
  // Comes before the attack test, so that a draw under way or an open inventory blocks the swing
  // in this same frame.
  UpdateReadiness();
  if (controller->Inputs.shootInput && _MeleeAttack.canAttack) Attack();
}

void WeaponMelee::UpdateReadiness() {
  MeleeAttackProperties& a = _MeleeAttack;
  const KorvaneFPSController* controller = _controller.Get();
  if (controller && controller->Inputs.inventoryInput) {
    a.canAttack = false;
  } else if (a.attackTimer < a.attackDelay) {
    // The timer stands still while the inventory input is on. With a delay of 2 s the weapon is
    // ready in the first frame that finds the timer at 2 or more, not in the one that brings it
    // there.
    a.attackTimer += engine::Time::deltaTime();
    a.canAttack = false;
  } else {
    a.hasAttacked = false;
    a.canAttack = true;
  }
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  // Overrides the timer without stopping it, so the delay can run out during the draw.
  if (ammo && ammo->isEquipping) a.canAttack = false;
}

void WeaponMelee::Attack() {
  if (!_MeleeAnimations.isAnimated) {
    // Without a swing there is no moment for a blow: the weapon stays idle.
    if (!warnedNoClips_) {
      engine::Log::Warning("WeaponMelee: \"" + WeaponName + "\" has no attack animations; it cannot attack");
      warnedNoClips_ = true;
    }
    _MeleeAttack.canAttack = false;
    return;
  }
  // hasAttacked is already false here, since UpdateReadiness clears it in the branch that sets
  // canAttack.
  _MeleeAttack.attackTimer = 0.0f;
  _MeleeAttack.canAttack = false;
  _MeleeAnimations.PlayAttackAnimation();
  StartCoroutine(Blow());
}

engine::Routine WeaponMelee::Blow() {
  for (float et = 0.0f; et < _MeleeAnimations.currentClipLength; et += engine::Time::deltaTime()) {
    // For a strike at 0.25 s and frames of 0.1 s the blow lands in the pass where et is 0.3;
    // hasAttacked stops the later passes from striking again.
    if (et >= _MeleeAnimations.currentAttackStartTime && !_MeleeAttack.hasAttacked) ApplyDamage();
    co_await engine::NextFrame{};
  }
}

void WeaponMelee::ApplyDamage() {
  // Set even when no target is listed, so a miss uses up the swing's blow.
  _MeleeAttack.hasAttacked = true;
  // Taken out first: a blow may destroy what it hits, and a target reached twice in one list
  // cannot be, as listing skips known ones.
  std::vector<engine::Ref<engine::Transform>> targets;
  targets.swap(_MeleeAttackRange.visibleTargets);
  for (const engine::Ref<engine::Transform>& ref : targets) {
    engine::Transform* target = ref.Get();
    if (!target) continue;  // gone since it was seen
    engine::GameObject* object = target->gameObject();
    const int d = _MeleeAttack.RollDamage();
    if (object->CompareTag("DravikZombie")) {
      auto* zombie = object->GetComponent<Dravik::DravikZombieStateManager>();
      // The dead are passed over, without damage or effect.
      if (!zombie || zombie->ZombieHealthStats.dead()) continue;
      zombie->ZombieHealthStats.onDamage(d);
      _MeleeHitParticles.SpawnHitEffect(HeadBoneOr(zombie->_animator.Get(), target), object->tag);
    } else if (object->CompareTag("Destructible")) {
      auto* prop = object->GetComponent<DestructibleProps>();
      if (!prop || prop->Health <= 0) continue;
      prop->OnDamage(d);
      _MeleeHitParticles.SpawnHitEffect(target, object->tag);
    } else if (object->CompareTag("ShooterAI")) {
      auto* shooter = object->GetComponent<ShooterAIStateManager>();
      if (!shooter || shooter->Health.Health <= 0) continue;
      shooter->Health.onDamage(d);
      _MeleeHitParticles.SpawnHitEffect(HeadBoneOr(object->GetComponentInChildren<engine::Animator>(), target),
                                        object->tag);
    }
  }
}

}  // namespace Korvane
