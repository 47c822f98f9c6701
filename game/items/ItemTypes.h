/*
 * Sorts items into guns and pickups; the name table must repeat the enumerators' numbers.
 */
#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Korvane {
enum class ItemTypes { Guns = 0, Pickups = 1 };
}

ENGINE_ENUM_NAMES(Korvane::ItemTypes, {"Guns", 0}, {"Pickups", 1})
