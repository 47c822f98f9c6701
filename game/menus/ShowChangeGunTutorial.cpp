/*
 * Decides in Awake, from two stored flags, whether the hint's object stays active.
 */
#include "game/menus/ShowChangeGunTutorial.h"

#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(ShowChangeGunTutorial) {}

void ShowChangeGunTutorial::Awake() {
  using engine::PlayerPrefs;
  if (PlayerPrefs::GetInt("PurchasedGun", 0) != 1 || PlayerPrefs::GetInt("ShowTutorial", 0) != 0) {
    gameObject()->SetActive(false);
    return;
  }
  // Recorded as soon as the hint appears, so the next Awake hides it.
  PlayerPrefs::SetInt("ShowTutorial", 1);
  PlayerPrefs::Save();
}
