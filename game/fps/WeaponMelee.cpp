#include "game/fps/WeaponMelee.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, WeaponMelee) { (void)t; }

namespace Korvane {
void MeleeAttackProperties::Reflect(engine::RecordBuilder<MeleeAttackProperties>&) {}
void WeaponMelee::Update() {}
}  // namespace Korvane
