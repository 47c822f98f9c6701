/*
 * Moves a weapon between its hip pose and its aim pose while blending the camera's field of view,
 * the vignette size and the time scale along with it. Init stores the view values to return to,
 * and the first run of tweenIronSight stores the hip pose. The routine then steps PlaceWeapon and
 * BlendView once per frame and finishes with an exact final step. canTween is the shared state
 * that picks the branch: true allows aiming in, false allows aiming out.
 */
#include "game/fps/IronSight.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"

namespace Korvane {

namespace {

// The level's pause and end screens stop time with 0; aiming must not start it again.
bool Paused() { return engine::Time::timeScale() == 0.0f; }

// One frame of the zoom, vignette and slow motion toward their targets.
void BlendView(engine::Transform* vignette, float fov, float vignetteScale, float timeScale, float k) {
  // The blend starts from the current value, not from a stored start, so it closes in faster than
  // a straight line. From 60 to 50, k = 0.5 gives 55, and a following k = 0.75 gives 51.25 where a
  // straight line would give 52.5. A final call with k = 1 lands on the target.
  if (engine::Camera* cam = engine::Camera::main()) cam->fieldOfView = engine::Mathf::Lerp(cam->fieldOfView, fov, k);
  if (vignette) {
    // The x scale stands for all three axes, so the vignette becomes uniform on the first step.
    const float v = engine::Mathf::Lerp(vignette->localScale().x, vignetteScale, k);
    vignette->SetLocalScale({v, v, v});
  }
  if (!Paused()) engine::Time::SetTimeScale(engine::Mathf::Lerp(engine::Time::timeScale(), timeScale, k));
}

}  // namespace

void IronSight::Reflect(engine::RecordBuilder<IronSight>& b) {
  using I = IronSight;
  b.Field("useIronsight", &I::useIronsight)
      .Field("canTween", &I::canTween)
      .Field("vignetteImage", &I::vignetteImage)
      .Field("tweenPosition", &I::tweenPosition)
      .Field("tweenRotation", &I::tweenRotation)
      .Field("tweenFOVTo", &I::tweenFOVTo)
      .Field("tweenVignetteScaleTo", &I::tweenVignetteScaleTo)
      .Field("tweenTimescaleTo", &I::tweenTimescaleTo)
      .Field("ironsightTweenDuration", &I::ironsightTweenDuration)
      .Field("cacheFov", &I::cacheFov)
      .Field("cacheVignetteScale", &I::cacheVignetteScale)
      .Field("cacheTimescale", &I::cacheTimescale)
      .Field("cachePos", &I::cachePos)
      .Field("cacheRot", &I::cacheRot)
      .Field("_weaponObject", &I::_weaponObject);
}

void IronSight::Init(float fieldOfView, float timeScale, engine::Transform* weaponObject) {
  if (engine::GameObject* v = engine::ObjectOps::Find("ScreenVignett")) vignetteImage = v->transform();
  cacheFov = fieldOfView;
  if (vignetteImage) cacheVignetteScale = vignetteImage->localScale().x;
  _weaponObject = weaponObject;
  // Only a starting value: aiming in replaces it with the current time scale unless the game is
  // paused.
  cacheTimescale = timeScale;
}

void IronSight::PlaceWeapon(const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (!_weaponObject) return;
  _weaponObject->SetLocalPosition(position);
  _weaponObject->SetLocalRotation(rotation);
}

engine::Routine IronSight::tweenIronSight(bool aim) {
  // Taken once, before the routine has moved the weapon. Taking it on later runs could record an
  // aimed or half-way pose as the hip.
  if (!hasCachedPose && _weaponObject) {
    cachePos = _weaponObject->localPosition();
    cacheRot = _weaponObject->localRotation();
    hasCachedPose = true;
  }
  const float D = ironsightTweenDuration;
  const engine::Quaternion aimRot = engine::Quaternion::Euler(tweenRotation);
  if (aim && canTween) {
    // Restore whatever the time scale is now, not what it was when the weapon started.
    if (!Paused()) cacheTimescale = engine::Time::timeScale();
    // Cleared before the first wait, so an aim-in run started on a later step finds it false and
    // does nothing.
    canTween = false;
    for (float t = 0.0f; t < D; t += engine::Time::deltaTime()) {
      canTween = false;
      // With a duration of 0.25, t = 0.1 gives k = 0.4. A duration of 0 skips the loop, so there
      // is no division by zero and the weapon goes straight to the final pose.
      const float k = t / D;
      PlaceWeapon(engine::Vector3::Lerp(cachePos, tweenPosition, k), engine::Quaternion::Lerp(cacheRot, aimRot, k));
      BlendView(vignetteImage.Get(), tweenFOVTo, tweenVignetteScaleTo, tweenTimescaleTo, k);
      co_await engine::NextFrame{};
    }
    // The loop ends before k reaches 1, so this step sets the exact aim pose.
    PlaceWeapon(tweenPosition, aimRot);
    BlendView(vignetteImage.Get(), tweenFOVTo, tweenVignetteScaleTo, tweenTimescaleTo, 1.0f);
  } else if (!aim && !canTween) {
    for (float t = 0.0f; t < D; t += engine::Time::deltaTime()) {
      const float k = t / D;
      PlaceWeapon(engine::Vector3::Lerp(tweenPosition, cachePos, k), engine::Quaternion::Lerp(aimRot, cacheRot, k));
      BlendView(vignetteImage.Get(), cacheFov, cacheVignetteScale, cacheTimescale, k);
      co_await engine::NextFrame{};
    }
    canTween = true;
    PlaceWeapon(cachePos, cacheRot);
    BlendView(vignetteImage.Get(), cacheFov, cacheVignetteScale, cacheTimescale, 1.0f);
  }
}

}  // namespace Korvane
