/*
 * The weapon kinds by which motion and ammo code choose how to treat the weapon in hand.
 */
#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Korvane {
enum class WeaponType { Shooter = 0, Melee = 1, Throwable = 2, ThrowableItem = 3 };
}

ENGINE_ENUM_NAMES(Korvane::WeaponType, {"Shooter", 0}, {"Melee", 1}, {"Throwable", 2}, {"ThrowableItem", 3})
