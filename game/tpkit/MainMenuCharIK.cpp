/*
 * Lets the pointer turn a posed character and steers its head and left hand through the animator's
 * IK pass. While enabled it is registered as a raycaster with the UI system, which is how a 3D
 * object takes part in pointer events. Dragging changes the rotation at once, and releasing
 * schedules a coroutine that blends back to _rot, the pose taken on enable. mainRotationDelta
 * carries the current yaw from these steps to OnAnimatorIK.
 */
#include "game/tpkit/MainMenuCharIK.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UISystem.h"

ENGINE_REGISTER_NS(Korvane, MainMenuCharIK) {
  using C = Korvane::MainMenuCharIK;
  t.Field("LeftHandIK", &C::LeftHandIK)
      .Field("degreesPerSecond", &C::degreesPerSecond)
      .Field("enableIK", &C::enableIK)
      .Field("anim", &C::anim)
      .Field("canRotate", &C::canRotate)
      .Field("mainRotationDelta", &C::mainRotationDelta)
      .Field("LookatWeight", &C::LookatWeight)
      .Method("RotateBackToOriginal", &C::RotateBackToOriginal);
}

namespace Korvane {

namespace {
constexpr float kCharReturnDelay = 2.0f;
constexpr float kCharReturnSeconds = 1.0f;
constexpr float kCharLookCone = 60.0f;
// The pointer's horizontal axis reads pixels times this (the "Mouse X" axis' sensitivity), for
// the mouse and a finger alike.
constexpr float kCharPointerAxisPerPixel = 0.1f;

// Shortest angle between two yaws, from 0 to 180 degrees, whichever way round they are. For 350
// and 10 the difference is 340, so the result is 360 - 340 = 20.
float YawDistance(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}
}  // namespace

// The UI system must not keep a pointer to a destroyed raycaster. Find is used because the system
// itself may already be gone.
MainMenuCharIK::~MainMenuCharIK() {
  if (registered_)
    if (engine::UISystem* ui = engine::UISystem::Find()) ui->RemoveRaycaster(this);
}

void MainMenuCharIK::OnEnable() {
  // Taken at every enable, so the pose at that moment is the one RotateBack returns to.
  _rot = transform()->rotation();
  canRotate = true;
  if (!registered_) {
    engine::UISystem::Get().AddRaycaster(this);
    registered_ = true;
  }
}

void MainMenuCharIK::OnDisable() {
  if (!registered_) return;
  if (engine::UISystem* ui = engine::UISystem::Find()) ui->RemoveRaycaster(this);
  registered_ = false;
}

void MainMenuCharIK::Start() {
  anim = GetComponent<engine::Animator>();
  mainRotationDelta = transform()->eulerAngles().y;
}

void MainMenuCharIK::Raycast(engine::Vector2 screenPoint, std::vector<engine::RaycastResult>& results) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::RaycastHit hit;
  // Only the hit returned by the ray counts, so a foreign collider in front of the character
  // blocks the pointer.
  if (!engine::Physics::Raycast(cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), hit)) return;
  if (!hit.collider || !hit.collider->transform()->IsChildOf(transform())) return;
  engine::RaycastResult r;
  r.gameObject = gameObject();
  r.worldPosition = hit.point;
  r.screenPosition = screenPoint;
  results.push_back(r);
}

// Pressing again within the delay cancels the pending return, so the character does not turn away
// under a new drag.
void MainMenuCharIK::OnPointerDown(engine::PointerEventData&) { CancelInvoke(&MainMenuCharIK::RotateBackToOriginal); }

void MainMenuCharIK::OnPointerUp(engine::PointerEventData&) {
  Invoke(&MainMenuCharIK::RotateBackToOriginal, kCharReturnDelay);
}

void MainMenuCharIK::OnDrag(engine::PointerEventData& eventData) {
  if (!canRotate) return;
  const float axis = eventData.delta.x * kCharPointerAxisPerPixel;
  // The drag distance sets the angle, not the time. With the default 90, a move of 10 pixels to
  // the right gives an axis of 1 and a turn of -90 * 0.01745, about -1.57 degrees.
  const float degrees = -axis * degreesPerSecond * engine::Mathf::Deg2Rad;
  // Multiplying from the left applies the turn about the world's up axis, even if the character is
  // tilted.
  transform()->SetRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * transform()->rotation());
  mainRotationDelta = transform()->eulerAngles().y;
}

void MainMenuCharIK::RotateBackToOriginal() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(RotateBack());
}

engine::Routine MainMenuCharIK::RotateBack() {
  // Drags are ignored until the return ends, since the loop overwrites the rotation each frame.
  canRotate = false;
  const engine::Quaternion from = transform()->rotation();
  for (float t = 0.0f; t < kCharReturnSeconds; t += engine::Time::deltaTime()) {
    transform()->SetRotation(engine::Quaternion::Slerp(from, _rot, t / kCharReturnSeconds));
    co_await engine::NextFrame{};
  }
  // The loop stops once t reaches the full second, so its last blend falls short of the target;
  // this sets it exactly.
  transform()->SetRotation(_rot);
  mainRotationDelta = _rot.eulerAngles().y;
  canRotate = true;
}

void MainMenuCharIK::OnAnimatorIK(int) {
  if (!LeftHandIK || !enableIK || !anim) return;
  // Beyond 60 degrees from the rest yaw the look weight falls to a quarter rather than zero. It
  // moves by at most 0.1 per IK call, so going from 1 to 0.25 takes eight calls and the head does
  // not snap.
  const float target = YawDistance(mainRotationDelta, _rot.eulerAngles().y) <= kCharLookCone ? 1.0f : 0.25f;
  LookatWeight = engine::Mathf::MoveTowards(LookatWeight, target, 0.1f);
  if (engine::Camera* cam = engine::Camera::main()) {
    anim->SetLookAtWeight(LookatWeight);
    anim->SetLookAtPosition(cam->transform()->position());
  }
  anim->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, 1.0f);
  anim->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, 1.0f);
  anim->SetIKPosition(engine::AvatarIKGoal::LeftHand, LeftHandIK->position());
  anim->SetIKRotation(engine::AvatarIKGoal::LeftHand, LeftHandIK->rotation());
}

}  // namespace Korvane
