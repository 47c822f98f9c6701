/*
 * The zombie's states, with a name table that repeats each number and must change along with the
 * enum.
 */
#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Dravik {
enum class ZombieStates { Idle = 0, Patrolling = 1, Chasing = 2, Hit = 3, Attacking = 4, Eating = 5, Die = 6 };
}

ENGINE_ENUM_NAMES(Dravik::ZombieStates, {"Idle", 0}, {"Patrolling", 1}, {"Chasing", 2}, {"Hit", 3}, {"Attacking", 4},
                  {"Eating", 5}, {"Die", 6})
