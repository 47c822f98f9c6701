#include "game/fps/WeaponProceduralKorvane.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, WeaponProceduralKorvane) {}
