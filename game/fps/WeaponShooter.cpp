#include "game/fps/WeaponShooter.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, WeaponShooter) {
  t.Field("WeaponName", &Korvane::WeaponShooter::WeaponName).Field("isAvailable", &Korvane::WeaponShooter::isAvailable);
}
