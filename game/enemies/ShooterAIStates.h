/*
 * Names the states of a shooter AI; the enum and the name table must keep the same numbers.
 */
#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Korvane {
enum class ShooterAIStates { Idle = 0, Patrol = 1, Chase = 2, Firing = 3, Reload = 4, Hit = 5, Die = 6 };
}  // namespace Korvane

ENGINE_ENUM_NAMES(Korvane::ShooterAIStates, {"Idle", 0}, {"Patrol", 1}, {"Chase", 2}, {"Firing", 3}, {"Reload", 4},
                  {"Hit", 5}, {"Die", 6})
