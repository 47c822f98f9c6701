#include "game/fps/WeaponShooter.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, WeaponShooter) { (void)t; }

namespace Korvane {
void WeaponShooter::Start() {}
void WeaponShooter::FixedUpdate() {}
void WeaponShooter::OnHit(const engine::RaycastHit&) {}
}  // namespace Korvane
