/*
 * Hides its object on Awake when the BuyAllWeapons preference is 1; a missing key reads as 0 and
 * leaves it showing.
 */
#include "game/menus/BuyAllWeaponsButton.h"

#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(BuyAllWeaponsButton) {}

void BuyAllWeaponsButton::Awake() {
  if (engine::PlayerPrefs::GetInt("BuyAllWeapons", 0) == 1) gameObject()->SetActive(false);
}
