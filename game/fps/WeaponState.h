/*
 * The firing state that firearms, the ammo manager and the state manager share.
 */
#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Korvane {
enum class WeaponState { Idle = 0, Firing = 1, Reloading = 2 };
}

ENGINE_ENUM_NAMES(Korvane::WeaponState, {"Idle", 0}, {"Firing", 1}, {"Reloading", 2})
