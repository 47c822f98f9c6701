#include "game/fps/ProceduralReload.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void ProceduralReload::Reflect(engine::RecordBuilder<ProceduralReload>&) {}
}  // namespace Korvane
