/*
 * Moves a weapon between its held pose and a put-away pose during a weapon switch. The two ForInit
 * methods record the held pose and return the put-away one. EquipRoutine then eases the weapon to
 * the recorded pose, while UnequipRoutine works from wherever the weapon is at that moment. Both
 * routines share StepToward, and both raise isEquipSway and the ammunition manager's isEquipping
 * for the length of the motion.
 */
#include "game/fps/ProceduralEquipSway.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/fps/WeaponSounds.h"
#include "game/fps/gc_AmmoManager.h"

namespace Korvane {

namespace {

// The manager is optional: without it the motion runs and only this flag is left out.
void SetEquipping(bool value) {
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get()) ammo->isEquipping = value;
}

}  // namespace

void ProceduralEquipSway::Reflect(engine::RecordBuilder<ProceduralEquipSway>& b) {
  using P = ProceduralEquipSway;
  b.Field("equipPositionOffset", &P::equipPositionOffset)
      .Field("equipRotationOffset", &P::equipRotationOffset)
      .Field("equipDuration", &P::equipDuration)
      .Field("isEquipSway", &P::isEquipSway)
      .Field("equipSound", &P::equipSound)
      .Field("_OffsetPosition", &P::_OffsetPosition)
      .Field("_OffsetRotation", &P::_OffsetRotation)
      .Field("myLocalPos", &P::myLocalPos)
      .Field("myLocalRot", &P::myLocalRot);
}

engine::Vector3 ProceduralEquipSway::GetOffsetPositionForInit(const engine::Vector3& position) {
  // Only the first call fixes the hold pose: later set-ups (a weapon picked up) keep it.
  if (_OffsetPosition == engine::Vector3::zero()) {
    myLocalPos = position;
    // The held pose goes to myLocalPos as the goal of the draw, and the caller gets the put-away
    // pose. A hold at (0, -0.2, 0.5) with an offset of (0, -0.5, 0) gives (0, -0.7, 0.5).
    _OffsetPosition = position + equipPositionOffset;
  }
  return _OffsetPosition;
}

engine::Quaternion ProceduralEquipSway::GetOffsetRotationForInit(const engine::Vector3& eulerAngles) {
  // Zero angles mark the rotation as not yet recorded, as the zero vector does for the position.
  if (_OffsetRotation.eulerAngles() == engine::Vector3::zero()) {
    myLocalRot = engine::Quaternion::Euler(eulerAngles);
    _OffsetRotation = myLocalRot * engine::Quaternion::Euler(equipRotationOffset);
  }
  return _OffsetRotation;
}

void ProceduralEquipSway::PlayEquipSound(const engine::Transform& weapon) {
  // The sound record arrives only when the firearm starts; until then the motion is silent.
  if (equipSound && weaponSoundProperties) weaponSoundProperties->PlayAudio(equipSound, true, weapon.position());
}

void ProceduralEquipSway::StepToward(engine::Transform& weapon, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, float u) {
  // Starts from the weapon's current pose, so u is a share of the remaining gap. For a gap of 1,
  // steps at 0.25 and 0.5 leave 0.75 and then 0.375.
  weapon.SetLocalPosition(engine::Vector3::Lerp(weapon.localPosition(), position, engine::Mathf::Clamp01(u)));
  weapon.SetLocalRotation(engine::Quaternion::Lerp(weapon.localRotation(), rotation, u));
}

// After every wait the weapon is tested before this record is touched: the record lives in a
// component of that weapon.
engine::Routine ProceduralEquipSway::EquipRoutine(engine::Ref<engine::Transform> weapon) {
  if (!weapon) co_return;
  weapon->gameObject()->SetActive(true);
  PlayEquipSound(*weapon);
  isEquipSway = true;
  SetEquipping(true);
  // The first pass has t = 0 and does not move the weapon. A duration of zero skips the loop,
  // which also avoids dividing by it.
  for (float t = 0.0f; t < equipDuration;) {
    StepToward(*weapon, myLocalPos, myLocalRot, t / equipDuration);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
    if (!weapon) co_return;
  }
  isEquipSway = false;
  SetEquipping(false);
}

engine::Routine ProceduralEquipSway::UnequipRoutine(engine::Ref<engine::Transform> weapon) {
  if (!weapon) co_return;
  PlayEquipSound(*weapon);
  SetEquipping(true);
  // Copied before the motion starts, because the loop changes the weapon's own position and p0 is
  // needed again at the end.
  const engine::Vector3 p0 = weapon->localPosition();
  const engine::Quaternion r0 = weapon->localRotation();
  // Measured from the present pose, not from myLocalPos, so a holster that starts partway through
  // another movement does not jump.
  const engine::Vector3 awayPos = p0 + equipPositionOffset;
  const engine::Quaternion awayRot = r0 * engine::Quaternion::Euler(equipRotationOffset);
  isEquipSway = true;
  for (float t = 0.0f; t < equipDuration;) {
    StepToward(*weapon, awayPos, awayRot, t / equipDuration);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
    if (!weapon) co_return;
  }
  // Both flags are cleared before the weapon is switched off, because nothing after that step can
  // be counted on to run.
  isEquipSway = false;
  SetEquipping(false);
  // The position goes back for the next draw; the rotation stays turned away.
  weapon->SetLocalPosition(p0);
  weapon->gameObject()->SetActive(false);  // last: this ends the routines of the weapon
}

}  // namespace Korvane
