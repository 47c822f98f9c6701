#include "game/fps/Shoot.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void Shoot::Reflect(engine::RecordBuilder<Shoot>&) {}
}  // namespace Korvane
