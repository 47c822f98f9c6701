/*
 * Movement states of the player with their registered names; a new state belongs in both lists.
 */
#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Korvane {
enum class PlayerStates { Idle = 0, Walking = 1, Running = 2, Jumping = 3, Landing = 4, Crouching = 5 };
}

ENGINE_ENUM_NAMES(Korvane::PlayerStates, {"Idle", 0}, {"Walking", 1}, {"Running", 2}, {"Jumping", 3},
                  {"Landing", 4}, {"Crouching", 5})
