#include "game/fps/AnimatedBob.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void AnimatedBob::Reflect(engine::RecordBuilder<AnimatedBob>&) {}
}  // namespace Korvane
