#include "game/fps/WeaponSway.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void WeaponSway::Reflect(engine::RecordBuilder<WeaponSway>&) {}
engine::Vector3 WeaponSway::Sway(engine::Transform*) { return {}; }
}  // namespace Korvane
