#include "game/fps/WeaponProceduralKorvane.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, WeaponProceduralKorvane) { (void)t; }

namespace Korvane {
void WeaponProceduralKorvane::Start() {}
void WeaponProceduralKorvane::FixedUpdate() {}
}  // namespace Korvane
