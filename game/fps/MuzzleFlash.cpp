#include "game/fps/MuzzleFlash.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void MuzzleFlash::Reflect(engine::RecordBuilder<MuzzleFlash>&) {}
void AddForceToRigidbodies::Reflect(engine::RecordBuilder<AddForceToRigidbodies>&) {}
}  // namespace Korvane
