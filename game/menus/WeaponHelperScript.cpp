/*
 * Registers a shop entry's data by name and holds no logic; the menu controller reads the values
 * to show, price and sell the weapon.
 */
#include "game/menus/WeaponHelperScript.h"

#include "engine/reflect/Reflect.h"
#include "game/menus/MainMenuControllerSc.h"

ENGINE_REGISTER(WeaponHelperScript) {
  using W = WeaponHelperScript;
  t.Field("MMCS", &W::MMCS)
      .Field("isFree", &W::isFree)
      .Field("WeaponName", &W::WeaponName)
      .Field("WeaponDescription", &W::WeaponDescription)
      .Field("WeaponID", &W::WeaponID)
      .Field("WeaponPrice", &W::WeaponPrice);
}
