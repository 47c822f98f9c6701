#include "game/fps/ProceduralEquipSway.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void ProceduralEquipSway::Reflect(engine::RecordBuilder<ProceduralEquipSway>&) {}
engine::Vector3 ProceduralEquipSway::GetOffsetPositionForInit(const engine::Vector3&) { return {}; }
engine::Quaternion ProceduralEquipSway::GetOffsetRotationForInit(const engine::Vector3&) { return {}; }
engine::Routine ProceduralEquipSway::EquipRoutine(engine::Ref<engine::Transform>) { co_return; }
engine::Routine ProceduralEquipSway::UnequipRoutine(engine::Ref<engine::Transform>) { co_return; }
}  // namespace Korvane
