/*
 * Registers the weapon number that SetLatestWeapon reads from the active weapon.
 */
#include "game/menus/WeaponID.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(WeaponID) { t.Field("Weapon_ID", &WeaponID::Weapon_ID); }
