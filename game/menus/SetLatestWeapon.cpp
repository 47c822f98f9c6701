/*
 * On a debug key press, logs the weapon in use and simulates a short press of the change-weapon
 * button. Update starts a coroutine that sets the button's target flag and clears it after a
 * delay.
 */
#include "game/menus/SetLatestWeapon.h"

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/menus/WeaponID.h"
#include "game/services/AdsIDS.h"

ENGINE_REGISTER(SetLatestWeapon) {
  t.Field("WeaponChangeButton", &SetLatestWeapon::WeaponChangeButton)
      .Field("LastPurchasedGun", &SetLatestWeapon::LastPurchasedGun);
}

void SetLatestWeapon::Update() {
  if (!AdsIDS::DebugKeysOn() || !engine::Input::GetKeyDown(engine::KeyCode::Y)) return;
  engine::Log::Info("Y Key Pressed");
  StartCoroutine(ChangeWeapon());
}

int SetLatestWeapon::GetCurrentGunID() const {
  int found = 1;
  bool done = false;
  // Searches depth first in child order, so a weapon nested under the first child is found before
  // the second child. The object itself is not tested.
  std::function<void(engine::Transform*)> visit = [&](engine::Transform* t) {
    for (engine::Transform* child : t->children()) {
      // Stops the outer loops once a nested call has found a weapon; otherwise a later one would
      // overwrite the result.
      if (done) return;
      engine::GameObject* go = child->gameObject();
      // Tests activity in the hierarchy, so a weapon switched on under an inactive parent does not
      // count.
      if (auto* id = go->GetComponent<WeaponID>(); id && go->activeInHierarchy()) {
        found = id->Weapon_ID;
        done = true;
        return;
      }
      visit(child);
    }
  };
  visit(transform());
  return found;
}

engine::Routine SetLatestWeapon::ChangeWeapon() {
  engine::Log::Info("CurrentGun ID = " + std::to_string(GetCurrentGunID()) +
                    " : LastGunID = " + std::to_string(LastPurchasedGun));
  if (Korvane::ButtonInput* button = WeaponChangeButton.Get()) {
    if (bool* held = button->Target()) *held = true;
  }
  // The flag stays set for 0.1 seconds, so the press lasts beyond the frame that began it.
  co_await engine::WaitForSeconds(0.1f);
  // Fetched again because the button may have been destroyed during the wait.
  if (Korvane::ButtonInput* button = WeaponChangeButton.Get()) {
    if (bool* held = button->Target()) *held = false;
  }
  co_await engine::WaitForSeconds(0.5f);
}
