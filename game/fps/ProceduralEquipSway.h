#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

struct WeaponSounds;

// The holster-then-draw motion of a weapon switch.
struct ProceduralEquipSway {
  engine::Vector3 equipPositionOffset;
  engine::Vector3 equipRotationOffset;  // Euler degrees
  float equipDuration = 1.0f;
  bool isEquipSway = false;  // a draw or holster motion runs
  std::shared_ptr<engine::AudioClip> equipSound;
  WeaponSounds* weaponSoundProperties = nullptr;  // the firearm's sound record, given on its start
  engine::Vector3 _OffsetPosition;
  engine::Quaternion _OffsetRotation;
  engine::Vector3 myLocalPos;
  engine::Quaternion myLocalRot;

  engine::Vector3 GetOffsetPositionForInit(const engine::Vector3& position);
  engine::Quaternion GetOffsetRotationForInit(const engine::Vector3& eulerAngles);
  // The draw (switches the weapon on first) and the holster (switches it off at the end); each
  // lasts equipDuration and flags the ammunition manager as equipping. Start them on a behaviour
  // of the weapon itself so that they end with it (only an active object runs routines: switch
  // a hidden weapon on before starting its draw).
  engine::Routine EquipRoutine(engine::Ref<engine::Transform> weapon);
  engine::Routine UnequipRoutine(engine::Ref<engine::Transform> weapon);

  static void Reflect(engine::RecordBuilder<ProceduralEquipSway>& b);

 private:
  void PlayEquipSound(const engine::Transform& weapon);
  // One frame of a draw or holster: eases the weapon from where it is toward the pose.
  static void StepToward(engine::Transform& weapon, const engine::Vector3& position, const engine::Quaternion& rotation,
                         float u);
};

}  // namespace Korvane
