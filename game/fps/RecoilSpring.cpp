#include "game/fps/RecoilSpring.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"

namespace Korvane {

namespace {
constexpr float kReturnRate = 10.0f;  // fraction of the way back per second
constexpr float kFireFade = 0.05f;
}  // namespace

void RecoilSpring::Reflect(engine::RecordBuilder<RecoilSpring>& b) {
  using R = RecoilSpring;
  b.Field("RecoilType", &R::RecoilType)
      .Field("recoilPositionFactor", &R::recoilPositionFactor)
      .Field("recoilRotationFactor", &R::recoilRotationFactor)
      .Field("speed", &R::speed)
      .Field("RecoilAnimation", &R::RecoilAnimation)
      .Field("FireRecoilAnimationName", &R::FireRecoilAnimationName)
      .Field("AnimationSpeed", &R::AnimationSpeed)
      .Field("weapon", &R::weapon)
      .Field("_shooter", &R::_shooter)
      .Field("_wpm", &R::_wpm)
      .Field("defPos", &R::defPos)
      .Field("defRot", &R::defRot)
      .Field("ironSightRot", &R::ironSightRot)
      .Field("recoilPos", &R::recoilPos)
      .Field("recoilRot", &R::recoilRot);
}

void RecoilSpring::Initialize(engine::Transform* weaponTransform, WeaponShooter* shooter, WeaponProceduralKorvane* wpm) {
  weapon = weaponTransform;
  // A weapon that starts hidden first starts at its draw, from the holster pose: its rest is the
  // hold pose its equip record took from the scene, once the handler has placed it.
  if (wpm && wpm->_equipSway._OffsetPosition != engine::Vector3::zero())
    defPos = wpm->_equipSway.myLocalPos;
  else if (weaponTransform)
    defPos = weaponTransform->localPosition();
  _shooter = shooter;
  _wpm = wpm;
  if (shooter) ironSightRot = shooter->ironSightProperties.tweenRotation;
}

void RecoilSpring::Recoil() {
  if (RecoilType == AnimationType::Animation) {
    if (!RecoilAnimation) return;
    if (engine::AnimationState* s = RecoilAnimation->GetState(FireRecoilAnimationName)) s->speed = AnimationSpeed;
    // PlayNow restarts the kick on every shot even while the last one still plays.
    RecoilAnimation->CrossFadeQueued(FireRecoilAnimationName, kFireFade, engine::QueueMode::PlayNow);
    return;
  }
  if (!weapon) return;
  recoilPos = weapon->localPosition();
  recoilPos.z -= recoilPositionFactor;
  recoilRot = weapon->localEulerAngles();
  recoilRot.x -= recoilRotationFactor;
  weapon->SetLocalPosition(recoilPos);
  weapon->SetLocalEulerAngles(recoilRot);
  // The routine runs on a behaviour of the weapon object, which owns this record.
  engine::Behaviour* owner = nullptr;
  if (_shooter)
    owner = _shooter.Get();
  else if (_wpm)
    owner = _wpm.Get();
  if (owner) owner->StartCoroutine(returnToPos(speed));
}

engine::Routine RecoilSpring::returnToPos(float duration) {
  for (float t = 0.0f; t < duration; t += engine::Time::deltaTime()) {
    if (!weapon) co_return;
    weapon->SetLocalPosition(engine::Vector3::Lerp(recoilPos, defPos, t / duration));
    co_await engine::NextFrame{};
  }
}

void RecoilSpring::returnToRot_Shooter() {
  if (!weapon) return;
  if (_wpm && (_wpm->DebugTransform || _wpm->_weaponReload.currentlyReloading)) return;
  if (_shooter && _shooter->_weaponReload && _shooter->_weaponReload->currentlyReloading) return;
  const float k = engine::Time::deltaTime() * kReturnRate;
  const bool aiming = _shooter && !_shooter->ironSightProperties.canTween;
  if (!aiming)
    weapon->SetLocalRotation(engine::Quaternion::Lerp(weapon->localRotation(), engine::Quaternion::Euler(defRot), k));
  else if (RecoilType == AnimationType::Procedural)
    weapon->SetLocalRotation(engine::Quaternion::Lerp(weapon->localRotation(), engine::Quaternion::Euler(ironSightRot), k));
}

void RecoilSpring::returnToRot_Melee() {
  if (!weapon) return;
  if (_wpm && _wpm->DebugTransform) return;
  const float k = engine::Time::deltaTime() * kReturnRate;
  weapon->SetLocalRotation(engine::Quaternion::Lerp(weapon->localRotation(), engine::Quaternion::Euler(defRot), k));
}

}  // namespace Korvane
