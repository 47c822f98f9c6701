/*
 * Flies a camera by keyboard and mouse. Start records the opening pose, Update turns first and
 * moves second, and ResetView returns to that pose. Yaw and pitch are kept as numbers and the
 * rotation is rebuilt from them, so roll stays 0 after any turn.
 */
#include "game/core/FlyCamera.h"

#include <algorithm>

#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"

ENGINE_REGISTER_NS(game, FlyCamera) {
  t.Field("moveSpeed", &game::FlyCamera::moveSpeed)
      .Field("fastFactor", &game::FlyCamera::fastFactor)
      .Field("lookSpeed", &game::FlyCamera::lookSpeed)
      .Method("ResetView", &game::FlyCamera::ResetView);
}

namespace game {

using engine::KeyCode;

void FlyCamera::Start() {
  startPosition_ = transform()->position();
  // An x angle of 350 becomes a pitch of -10, so the clamp in Update works on a signed value.
  const engine::Vector3 e = transform()->eulerAngles();
  // Angles come in [0, 360); pitch is kept in -90..90.
  startPitch_ = e.x > 180.0f ? e.x - 360.0f : e.x;
  startYaw_ = e.y;
  yaw_ = startYaw_, pitch_ = startPitch_;
}

void FlyCamera::ResetView() {
  yaw_ = startYaw_, pitch_ = startPitch_;
  transform()->SetPosition(startPosition_);
  transform()->SetRotation(engine::Quaternion::Euler(pitch_, yaw_, 0));
}

void FlyCamera::Update() {
  engine::InputSystem& in = engine::InputSystem::Get();
  if (in.GetKeyDown(KeyCode::L)) engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  if (in.GetKeyDown(KeyCode::Escape)) engine::Cursor::SetLockState(engine::CursorLockMode::None);

  if (in.GetKey(KeyCode::Mouse1) || in.lockState == engine::CursorLockMode::Locked) {
    const engine::Vector2 d = in.mouseDelta();
    yaw_ += d.x * lookSpeed;
    // At pitch 80, a d.y of -100 with lookSpeed 0.2 would give 100 and is held at 89, short of
    // straight down.
    pitch_ = std::clamp(pitch_ - d.y * lookSpeed, -89.0f, 89.0f);  // moving up looks up
    transform()->SetRotation(engine::Quaternion::Euler(pitch_, yaw_, 0));
  }

  engine::Vector3 move;
  // Opposite keys held together cancel to 0.
  auto axis = [&](KeyCode plus, KeyCode minus) { return (in.GetKey(plus) ? 1.0f : 0.0f) - (in.GetKey(minus) ? 1.0f : 0.0f); };
  move = transform()->forward() * axis(KeyCode::W, KeyCode::S) + transform()->right() * axis(KeyCode::D, KeyCode::A) +
         engine::Vector3::up() * axis(KeyCode::E, KeyCode::Q);
  if (move.x == 0.0f && move.y == 0.0f && move.z == 0.0f) return;
  const bool fast = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
  const float speed = moveSpeed * (fast ? fastFactor : 1.0f);
  // Normalised so that W with D is no faster than W alone: 5 metres a second by default, 15 with
  // Shift.
  transform()->SetPosition(transform()->position() + move.normalized() * (speed * engine::Time::deltaTime()));
}

}  // namespace game
