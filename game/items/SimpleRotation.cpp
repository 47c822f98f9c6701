/*
 * Turns its object by adding to the yaw in a coroutine that Start begins.
 */
#include "game/items/SimpleRotation.h"

#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, SimpleRotation) { t.Field("rotationSpeed", &Korvane::SimpleRotation::rotationSpeed); }

namespace Korvane {

void SimpleRotation::Start() { StartCoroutine(Spin()); }

engine::Routine SimpleRotation::Spin() {
  while (true) {
    const engine::Vector3 e = transform()->eulerAngles();
    // At 3 degrees per frame a full turn takes 120 frames, two seconds at 60 frames per second.
    transform()->SetEulerAngles({e.x, e.y + rotationSpeed, e.z});
    co_await engine::NextFrame{};
  }
}

}  // namespace Korvane
