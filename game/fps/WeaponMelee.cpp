#include "game/fps/WeaponMelee.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, WeaponMelee) {
  t.Field("WeaponName", &Korvane::WeaponMelee::WeaponName)
      .Field("Weapon_ID", &Korvane::WeaponMelee::Weapon_ID)
      .Field("isAvailable", &Korvane::WeaponMelee::isAvailable);
}
