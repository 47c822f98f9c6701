#include "game/fps/IronSight.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void IronSight::Reflect(engine::RecordBuilder<IronSight>&) {}
void IronSight::Init(float, float, engine::Transform*) {}
engine::Routine IronSight::tweenIronSight(bool) { co_return; }
}  // namespace Korvane
