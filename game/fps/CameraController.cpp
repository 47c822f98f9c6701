#include "game/fps/CameraController.h"

#include <algorithm>

#include "engine/input/Cursor.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

ENGINE_REGISTER_NS(Korvane, CameraController) {
  t.Field("hideCursor", &Korvane::CameraController::hideCursor)
      .Method("ToggleCursor", &Korvane::CameraController::ToggleCursor);
}

namespace Korvane {

void CameraController::Start() {}
void CameraController::Update() {}

void CameraController::ToggleCursor(bool hide) {
  engine::Cursor::SetLockState(hide ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
  engine::Cursor::SetVisible(!hide);
}

engine::Routine CameraController::ShakeCamera(float shakeDuration, float shakeAmount, float decreaseFactor) {
  const engine::Vector3 rest = transform()->localPosition();
  float left = shakeDuration;
  while (left > 0.0f) {
    engine::Random& rng = engine::Random::Shared();
    const engine::Vector3 jitter(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
    transform()->SetLocalPosition(rest + jitter * shakeAmount);
    shakeAmount = std::max(0.0f, shakeAmount - decreaseFactor * engine::Time::deltaTime());
    left -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  transform()->SetLocalPosition(rest);
}

}  // namespace Korvane
