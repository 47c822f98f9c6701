/*
 * Moves the weapon in hand on each physics step, either by code or through animation clips, as
 * _weaponBobType selects. Both paths run the same sway first and then apply a bob chosen by the
 * player's current state. Each path steps aside while something else owns the pose, such as the
 * sight, a shot, a reload or a melee swing.
 */
#include "game/fps/WeaponProceduralKorvane.h"

#include "engine/reflect/Reflect.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/fps/gc_StateManager.h"

ENGINE_REGISTER_NS(Korvane, WeaponProceduralKorvane) {
  using W = Korvane::WeaponProceduralKorvane;
  t.Field("weaponType", &W::weaponType)
      .Field("DebugTransform", &W::DebugTransform)
      .Field("_weaponSway", &W::_weaponSway)
      .Field("_weaponBob", &W::_weaponBob)
      .Field("_weaponBobType", &W::_weaponBobType)
      .Field("_animatedBob", &W::_animatedBob)
      .Field("_weaponReload", &W::_weaponReload)
      .Field("_equipSway", &W::_equipSway);
}

namespace Korvane {

namespace {

PlayerStates CurrentPlayerState() {
  // Without a state manager the weapon bobs as if the player stood still.
  return gc_StateManager::Instance ? gc_StateManager::Instance->currentPlayerState : PlayerStates::Idle;
}

}  // namespace

void WeaponProceduralKorvane::Start() { _weaponBob.Initialize(); }

void WeaponProceduralKorvane::FixedUpdate() {
  if (DebugTransform) return;
  if (_weaponBobType == AnimationType::Procedural)
    ProceduralMotion();
  else
    AnimatedMotion();
}

void WeaponProceduralKorvane::ProceduralMotion() {
  if (weaponType == WeaponType::Shooter)
    if (auto* shooter = GetComponent<WeaponShooter>(); shooter && !shooter->ironSightProperties.canTween) return;
  // Sway has already written p to the transform. The bob below overwrites it with p plus the
  // offset, so the next step's sway starts from the bobbed position.
  const engine::Vector3 p = _weaponSway.Sway(transform());
  if (!_weaponBob.enableBobbing) return;
  engine::Vector3 offset;
  if (_weaponBob.OffsetForState(CurrentPlayerState(), offset)) transform()->SetLocalPosition(p + offset);
}

void WeaponProceduralKorvane::AnimatedMotion() {
  if (!_animatedBob.WeaponAnimation) return;
  if (weaponType == WeaponType::Shooter) {
    if (auto* shooter = GetComponent<WeaponShooter>()) {
      // The shooter sets weaponState at the end of its own FixedUpdate, so it can be a step old;
      // the two flags are read live and catch a reload that began since.
      const bool reloading = shooter->weaponState == WeaponState::Reloading || _weaponReload.currentlyReloading ||
                             (gc_AmmoManager::Instance && gc_AmmoManager::Instance->isReloading);
      if (shooter->weaponState == WeaponState::Firing || reloading) return;
      KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
      if (player && player->Inputs.ironsightInput) {
        // While aiming, the idle clip replaces both the sway and the state bob, which keeps the
        // sight steady.
        if (!_animatedBob.IdleAnimation.empty()) _animatedBob.WeaponAnimation->Play(_animatedBob.IdleAnimation);
        return;
      }
    }
  } else if (weaponType == WeaponType::Melee) {
    // Mid-swing the attack owns the animation.
    if (auto* melee = GetComponent<WeaponMelee>(); melee && !melee->_MeleeAttack.canAttack) return;
  }
  _weaponSway.Sway(transform());
  _animatedBob.PlayForState(CurrentPlayerState());
}

}  // namespace Korvane
