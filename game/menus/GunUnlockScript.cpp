/*
 * Shows the reward for the selected level and records the weapon as owned. UnlockGun calls
 * UnlockWeapon for each kRewards row of that level; UnlockWeapon makes the panel visible, then
 * reads the weapon's entry in PlayerPrefs. A weapon already owned hides the panel again, while a
 * new one is saved first and then shown with its picture and name.
 */
#include "game/menus/GunUnlockScript.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/MainMenuControllerSc.h"

using engine::Log;
using engine::PlayerPrefs;

void GunInfo::Reflect(engine::RecordBuilder<GunInfo>& b) {
  b.Field("Name", &GunInfo::Name).Field("GunImage", &GunInfo::GunImage);
}

ENGINE_REGISTER(GunUnlockScript) {
  using G = GunUnlockScript;
  t.Field("GunImage", &G::GunImage)
      .Field("GunNameText", &G::GunNameText)
      .Field("Guns", &G::Guns)
      .Method("UnlockGun", &G::UnlockGun)
      .Method("UnlockWeapon", &G::UnlockWeapon);
}

void GunUnlockScript::UnlockGun() {
  // The level is read again for every row: an unlock may run events that change it.
  for (const Reward& r : kRewards)
    if (MainMenuControllerSc::SelectedLevel == r.level) UnlockWeapon(r.weapon);
}

void GunUnlockScript::UnlockWeapon(int n) {
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
    group->interactable = true;
    group->blocksRaycasts = true;
    group->SetAlpha(1.0f);
  }
  Log::Info("Unlock WeaponID: " + std::to_string(n));
  // Ownership is kept per weapon: weapon 3 uses the key "Weapon3", with 1 for owned, and a missing
  // key reads as 0.
  const std::string key = "Weapon" + std::to_string(n);
  const int owned = PlayerPrefs::GetInt(key, 0);
  if (owned == 1) {
    Log::Info("Already Unlocked");
    gameObject()->SetActive(false);
  } else if (owned == 0) {
    Log::Info("Not Unlocked");
    PlayerPrefs::SetInt(key, 1);
    // Saved before the Guns check, so the early return below cannot lose the unlock.
    PlayerPrefs::Save();
    if (n < 1 || n > static_cast<int>(Guns.size())) {
      // The weapon is given all the same; only its picture and name are missing.
      Log::Warning("GunUnlockScript on " + gameObject()->name + ": no picture or name for weapon " +
                   std::to_string(n) + " (Guns has " + std::to_string(Guns.size()) + " entries)");
      return;
    }
    // Weapon numbers start at 1 and Guns at 0: weapon 3 shows Guns[2].
    const GunInfo& info = Guns[static_cast<size_t>(n - 1)];
    if (GunImage) GunImage->sprite = info.GunImage;
    if (GunNameText) GunNameText->text = info.Name;
  }
}
