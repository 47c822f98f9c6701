#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

// Aiming down the sight: weapon to the aim pose, zoom, vignette and slow motion, and back.
struct IronSight {
  bool useIronsight = true;
  bool canTween = true;  // true while at the hip
  engine::Ref<engine::Transform> vignetteImage;
  engine::Vector3 tweenPosition;
  engine::Vector3 tweenRotation;
  float tweenFOVTo = 50.0f;
  float tweenVignetteScaleTo = 1.0f;
  float tweenTimescaleTo = 0.5f;
  float ironsightTweenDuration = 0.25f;
  float cacheFov = 0.0f;
  float cacheVignetteScale = 0.0f;
  float cacheTimescale = 1.0f;
  engine::Vector3 cachePos;
  engine::Quaternion cacheRot;
  engine::Ref<engine::Transform> _weaponObject;
  bool hasCachedPose = false;  // the hip pose is taken the first time the routine runs

  void Init(float fieldOfView, float timeScale, engine::Transform* weaponObject);
  // Aim in (when at the hip) or out (when aimed) over ironsightTweenDuration. Started every
  // physics step; canTween decides whether a run does anything. The time scale to restore is
  // taken when aiming starts, and a paused game (time scale 0) keeps its time scale.
  engine::Routine tweenIronSight(bool aim);

  static void Reflect(engine::RecordBuilder<IronSight>& b);

 private:
  void PlaceWeapon(const engine::Vector3& position, const engine::Quaternion& rotation);
};

}  // namespace Korvane
