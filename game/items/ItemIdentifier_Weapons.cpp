/*
 * Decides what a tap on a weapon slot does by comparing the slot's Weapon_ID with the weapon the
 * handler reports as current. Awake finds the handler and binds the tap; Update reads the ammo
 * manager's state each frame to set the dimming.
 */
#include "game/items/ItemIdentifier_Weapons.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/items/SlotButton.h"

ENGINE_REGISTER_NS(Korvane, ItemIdentifier_Weapons) {
  using I = Korvane::ItemIdentifier_Weapons;
  t.Field("Weapon_ID", &I::Weapon_ID)
      .Field("Icon", &I::Icon)
      .Field("_WeaponHandler", &I::_WeaponHandler)
      .Field("_isHolestered", &I::_isHolestered)
      .Method("OnItemSelect", &I::OnItemSelect);
}

namespace Korvane {

void ItemIdentifier_Weapons::Awake() {
  _WeaponHandler = engine::FindObjectOfType<WeaponHandler>();
  BindSlotButton(*this, &ItemIdentifier_Weapons::OnItemSelect);
}

void ItemIdentifier_Weapons::Update() {
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  // Without an ammo manager the slot stays undimmed.
  DimSlot(*this, ammo && (ammo->isReloading || ammo->isEquipping || ammo->isThrowing));
}

// With weapon 2 current, a tap on slot 2 holsters it and sets the flag, the next tap there draws
// it and clears the flag, and a tap on slot 5 asks for a switch from 2 to 5. The switch needs at
// least two weapons in the handler's list.
void ItemIdentifier_Weapons::OnItemSelect() {
  WeaponHandler* handler = _WeaponHandler.Get();
  if (!handler) return;
  const int current = WeaponHandler::CurrentWeaponID();
  if (_isHolestered && current == Weapon_ID) {
    handler->EquipCurrentWeapon(current);
    _isHolestered = false;
  } else if (current == Weapon_ID) {
    handler->UnequipCurrentWeapon(current);
    _isHolestered = true;
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get())
      if (ammo->WeaponHUD) ammo->WeaponHUD->SetAlpha(0.0f);
  } else if (handler->Weapons.size() > 1) {
    handler->EquipWeapon(current, Weapon_ID);
  }
}

void ItemIdentifier_Weapons::SetUI(const std::shared_ptr<engine::Sprite>& icon) {
  if (Icon) Icon->sprite = icon;
}

}  // namespace Korvane
