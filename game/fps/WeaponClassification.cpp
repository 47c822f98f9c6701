#include "game/fps/WeaponClassification.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void WeaponClassification::Reflect(engine::RecordBuilder<WeaponClassification>&) {}
void WeaponClassification::SetAmmo() {}
void WeaponClassification::SetWeaponTransform() {}
void WeaponClassification::InitializeOriginalValues() {}
void WeaponClassification::SaveWeaponTransform() {}
}  // namespace Korvane
