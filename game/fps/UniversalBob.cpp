#include "game/fps/UniversalBob.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void BobState::Reflect(engine::RecordBuilder<BobState>&) {}
void UniversalBob::Reflect(engine::RecordBuilder<UniversalBob>&) {}
void UniversalBob::Initialize() {}
engine::Vector3 UniversalBob::Offset(float, const BobState&) { return {}; }
}  // namespace Korvane
