#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Korvane {
// The names are shown to the player as they stand.
enum class PowerupType { Healthkit = 0, Invincibility = 1, Speedboost = 2, DamageMultiplier = 3, InfiniteAmmo = 4 };
}

ENGINE_ENUM_NAMES(Korvane::PowerupType, {"Healthkit", 0}, {"Invincibility", 1}, {"Speedboost", 2},
                  {"DamageMultiplier", 3}, {"InfiniteAmmo", 4})
