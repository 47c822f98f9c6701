/*
 * Turns mouse or touch motion into a smoothed view rotation for the rig and the weapon camera.
 * Update bobs the rig, adds input to the target angles xRot and yRot, clamps the pitch, eases the
 * current angles toward the targets and writes the result as a world rotation. LateUpdate then
 * notes whether look was live, which the next Update needs before it accepts input. The angles
 * live in fields and are not read back from the transform, so shake kicks do not build up in them.
 */
#include "game/fps/CameraController.h"

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/fps/Inventory.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/TouchCameraInput.h"
#include "game/fps/gc_StateManager.h"

ENGINE_REGISTER_NS(Korvane, CameraController) {
  using C = Korvane::CameraController;
  t.Field("hideCursor", &C::hideCursor)
      .Field("lookSensitivity", &C::lookSensitivity)
      .Field("lookSmoth", &C::lookSmoth)
      .Field("weaponCamera", &C::weaponCamera)
      .Field("MinMaxAngle", &C::MinMaxAngle)
      .Field("_cameraHeadBob", &C::_cameraHeadBob)
      .Field("yRot", &C::yRot)
      .Field("xRot", &C::xRot)
      .Field("currentYRot", &C::currentYRot)
      .Field("currentXRot", &C::currentXRot)
      .Field("yRotVelocity", &C::yRotVelocity)
      .Field("xRotVelocity", &C::xRotVelocity)
      .Field("camPos", &C::camPos)
      .Field("charController", &C::charController)
      .Method("ToggleCursor", &C::ToggleCursor);
}

namespace Korvane {

namespace {

// Slow motion below this (aiming, menus) keeps the view still.
constexpr float kBobMinTimeScale = 0.9f;
// Touch deltas are pixels, about ten times a mouse axis step.
constexpr float kTouchLookScale = 10.0f;

// Draws points in a cube and retries until one lies inside the sphere, which keeps the directions
// even instead of favouring the corners. About half the draws pass, so two tries are typical.
engine::Vector3 InsideUnitSphere(engine::Random& rng) {
  while (true) {
    const engine::Vector3 v(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

}  // namespace

void CameraController::Start() {
  // The resting position must be taken before the first bob: each offset is added to camPos, not
  // to the current position, so the rig cannot drift.
  camPos = transform()->localPosition();
  charController = GetComponentInParent<engine::CharacterController>();
  _cameraHeadBob.Initialize();
  ToggleCursor(hideCursor);
  // Comes after ToggleCursor because LookLive reads the lock state set there.
  lookWasLive_ = LookLive();
}

void CameraController::Update() {
  HeadBob();
  // Both the targets and the smoothing stop here, so the view resumes from where it stood when the
  // screen opened.
  if (Inventory::Instance && Inventory::Instance->inventoryIsOpen) return;

  // Look made while the view was not live is dropped, also on its first live frame again: that
  // frame's motion was made before (pointer moves to a panel's button would turn the view on
  // resume, by as much as the pitch limit).
  if (lookWasLive_ && LookLive()) {
    const KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
    if (player && player->Inputs.usingMobileInputs) {
      const engine::Vector3 look =
          TouchCameraInput::Instance ? TouchCameraInput::Instance->InputVector : engine::Vector3::zero();
      // InputVector carries yaw in y and pitch in x. At sensitivity 5, a y of 20 turns the view by
      // 20 * 0.5 = 10 degrees.
      yRot += look.y * (lookSensitivity / kTouchLookScale);
      xRot -= look.x * (lookSensitivity / kTouchLookScale);
    } else {
      yRot += engine::Input::GetAxis("Mouse X") * lookSensitivity;
      xRot -= engine::Input::GetAxis("Mouse Y") * lookSensitivity;
    }
  }
  // The target itself is clamped, so pushing past the limit stores nothing up. With limits -60 and
  // 60, a pitch of 58 plus 10 becomes 60, and moving back responds at once.
  xRot = engine::Mathf::Clamp(xRot, MinMaxAngle.x, MinMaxAngle.y);

  const float dt = engine::Time::deltaTime();
  currentXRot = engine::Mathf::SmoothDamp(currentXRot, xRot, xRotVelocity, lookSmoth, dt);
  // Yaw is left unwrapped: 350 plus 20 becomes 370, so the smoothing goes 20 degrees on instead of
  // 340 back to 10. The velocity fields carry SmoothDamp's state between frames.
  currentYRot = engine::Mathf::SmoothDamp(currentYRot, yRot, yRotVelocity, lookSmoth, dt);

  const engine::Quaternion view = engine::Quaternion::Euler(currentXRot, currentYRot, 0.0f);
  transform()->SetRotation(view);
  if (weaponCamera) weaponCamera->transform()->SetRotation(view);
}

void CameraController::LateUpdate() { lookWasLive_ = LookLive(); }

bool CameraController::LookLive() const {
  // Tests for exactly 0, so the tiny time scale of an open inventory passes here; Update handles
  // that case through inventoryIsOpen.
  if (engine::Time::timeScale() == 0.0f) return false;  // a pause or an end screen
  const KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
  if (player && player->Inputs.usingMobileInputs) return true;
  return !hideCursor || engine::Cursor::lockState() == engine::CursorLockMode::Locked;
}

void CameraController::HeadBob() {
  if (engine::Time::timeScale() < kBobMinTimeScale || !_cameraHeadBob.enableBobbing) return;
  if (!gc_StateManager::Instance) return;
  engine::Vector3 offset;
  // When the state yields no offset, the rig stays where the last bob put it.
  if (_cameraHeadBob.OffsetForState(gc_StateManager::Instance->currentPlayerState, offset))
    transform()->SetLocalPosition(camPos + offset);
}

void CameraController::ToggleCursor(bool hide) {
  engine::Cursor::SetLockState(hide ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
  engine::Cursor::SetVisible(!hide);
}

engine::Routine CameraController::ShakeCamera(float shakeDuration, float shakeAmount, float decreaseFactor) {
  // A factor of 0 or less would never use up the duration, and the loop below would not end. With
  // a factor of 2, a duration of 0.5 lasts about 0.25 seconds.
  if (decreaseFactor <= 0.0f) {
    engine::Log::Warning("Camera shake needs a decrease factor above 0; no shake");
    co_return;
  }
  // The next look update overwrites the rotation, so each kick shows for one frame.
  for (float left = shakeDuration; left > 0.0f; left -= engine::Time::deltaTime() * decreaseFactor) {
    const engine::Vector3 kick = InsideUnitSphere(engine::Random::Shared()) * shakeAmount;
    transform()->SetEulerAngles(transform()->eulerAngles() + kick);
    co_await engine::NextFrame{};
  }
}

}  // namespace Korvane
