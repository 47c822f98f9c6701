/*
 * Offsets the weapon from its hold position by the look input and eases it there a little on each
 * step. The result is both written to the transform and returned, so that a caller can add a bob
 * on top.
 */
#include "game/fps/WeaponSway.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/fps/TouchCameraInput.h"

namespace Korvane {

void WeaponSway::Reflect(engine::RecordBuilder<WeaponSway>& b) {
  b.Field("MouseX", &WeaponSway::MouseX)
      .Field("MouseY", &WeaponSway::MouseY)
      .Field("moveAmount", &WeaponSway::moveAmount)
      .Field("moveSpeed", &WeaponSway::moveSpeed)
      .Field("moveX", &WeaponSway::moveX)
      .Field("moveY", &WeaponSway::moveY)
      .Field("defPos", &WeaponSway::defPos)
      .Field("newPos", &WeaponSway::newPos);
}

engine::Vector3 WeaponSway::Sway(engine::Transform* weapon) {
  const float dt = engine::Time::deltaTime();
  if (TouchCameraInput::Instance) {
    // Touch deltas are pixels, ten times a mouse axis.
    const engine::Vector3 look = TouchCameraInput::Instance->InputVector;
    moveX = dt * (look.y * moveAmount / 10.0f);
    moveY = dt * (look.x * moveAmount / 10.0f);
  } else {
    moveX = engine::Input::GetAxis(MouseX) * moveAmount * dt;
    moveY = engine::Input::GetAxis(MouseY) * moveAmount * dt;
  }
  newPos = defPos + engine::Vector3(moveX, moveY, 0.0f);
  // With no transform to move, the caller gets the full target, not an eased step.
  if (!weapon) return newPos;
  // With a 0.02 s step and a moveSpeed of 2 the weapon covers 0.04 of the remaining gap per step.
  // The clamp keeps a long step from overshooting the target.
  const engine::Vector3 p = engine::Vector3::Lerp(weapon->localPosition(), newPos, engine::Mathf::Clamp01(dt * moveSpeed));
  weapon->SetLocalPosition(p);
  return p;
}

}  // namespace Korvane
