#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Korvane {
// A shooter AI's allegiance: a companion fights beside the player, an enemy against them.
enum class AIType { Companion = 0, Enemy = 1 };
}  // namespace Korvane

ENGINE_ENUM_NAMES(Korvane::AIType, {"Companion", 0}, {"Enemy", 1})
