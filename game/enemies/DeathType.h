/*
 * Lists two kinds of death and registers their names and numbers for reflection.
 */
#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Dravik {
enum class DeathType { Animation = 0, Ragdoll = 1 };
}

ENGINE_ENUM_NAMES(Dravik::DeathType, {"Animation", 0}, {"Ragdoll", 1})
