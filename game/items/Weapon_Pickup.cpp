/*
 * Hands a weapon or its rounds to the player who stands in the trigger. OnTriggerStay finds the
 * WeaponHandler and calls Collect, which lets AddItemtoWeaponHandler choose the shooter or the
 * melee path and then shows the message, plays the sound, fires OnPickup and deactivates the
 * object. Both paths first look for the weapon by name in the handler's list; only a new one is
 * appended and given an inventory slot. Rounds live in the weapon's shooterProperties, and
 * gc_AmmoManager holds a second copy for the weapon in hand, which AddAmmo keeps in step.
 */
#include "game/items/Weapon_Pickup.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/Inventory.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/fps/gc_PlayerDialoguesManager.h"
#include "game/items/PickupMessage.h"

ENGINE_REGISTER_NS(Korvane, Weapon_Pickup) {
  using P = Korvane::Weapon_Pickup;
  t.Field("pickupSound", &P::pickupSound)
      .Field("WeaponObject", &P::WeaponObject)
      .Field("Ammo", &P::Ammo)
      .Field("Capacity", &P::Capacity)
      .Field("equipOnPickup", &P::equipOnPickup)
      .Field("UIIcon", &P::UIIcon)
      .Field("PickupTextTemplate", &P::PickupTextTemplate)
      .Field("OnPickup", &P::OnPickup)
      .Field("PickupMessagesContainer", &P::PickupMessagesContainer)
      .Method("AddAmmo", &P::AddAmmo)
      .Method("ShowPickupMessage", &P::ShowPickupMessage);
}

namespace Korvane {

namespace {

// A weapon without a WeaponProceduralKorvane counts as a shooter, and any type other than Shooter
// counts as melee.
bool IsMelee(const engine::Transform& weapon) {
  const auto* motion = weapon.GetComponent<WeaponProceduralKorvane>();
  return motion && motion->weaponType != WeaponType::Shooter;
}

// The id a weapon object carries, read the way the handler reads the one in hand.
int IdOf(const engine::Transform* weapon) {
  const auto* motion = weapon ? weapon->GetComponent<WeaponProceduralKorvane>() : nullptr;
  // Also the answer for a null weapon, so EquipGun can pass an empty hand without a check of its
  // own.
  if (!motion) return 0;
  if (motion->weaponType == WeaponType::Shooter)
    if (const auto* s = weapon->GetComponent<WeaponShooter>()) return s->Weapon_ID;
  if (motion->weaponType == WeaponType::Melee)
    if (const auto* m = weapon->GetComponent<WeaponMelee>()) return m->Weapon_ID;
  return 0;
}

// Falls back to a scene search while Instance is not set; the result can still be null.
Inventory* SceneInventory() {
  Inventory* inventory = Inventory::Instance.Get();
  return inventory ? inventory : engine::FindObjectOfType<Inventory>();
}

}  // namespace

void Weapon_Pickup::Awake() { PickupMessagesContainer = engine::ObjectOps::Find("PickupMessagesContainer"); }

void Weapon_Pickup::OnTriggerStay(engine::Collider* other) {
  if (!other || !gameObject()->activeInHierarchy()) return;
  if (const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get())
    if (ammo->isReloading || ammo->isEquipping) return;
  if (!other->CompareTag("Player")) return;
  // The collider may sit on a child of the player, so the parents are searched before the whole
  // scene.
  WeaponHandler* handler = other->GetComponentInParent<WeaponHandler>();
  if (!handler) handler = engine::FindObjectOfType<WeaponHandler>();
  if (handler) Collect(*handler);
}

void Weapon_Pickup::Collect(WeaponHandler& h) {
  if (!AddItemtoWeaponHandler(h)) return;  // nothing granted: the pickup stays
  ShowPickupMessage();
  if (pickupSound) engine::AudioSource::PlayClipAtPoint(pickupSound, transform()->position());
  OnPickup.Invoke();
  // Comes last, so OnPickup is fired while the pickup is still active; afterwards the active check
  // in OnTriggerStay blocks a second collection.
  gameObject()->SetActive(false);
}

bool Weapon_Pickup::AddItemtoWeaponHandler(WeaponHandler& h) {
  if (!WeaponObject) {
    // OnTriggerStay keeps coming back while the player stands here, so the flag holds the log to
    // one line.
    if (!warnedNoWeapon_) engine::Log::Warning("Please assign the weapon object");
    warnedNoWeapon_ = true;
    return false;
  }
  if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.Get()) dialogues->PlayDialogueClip(0);
  if (IsMelee(*WeaponObject))
    AddMeleeWeaponToHandler(h);
  else
    AddShooterWeaponToHandler(h);
  return true;
}

void Weapon_Pickup::AddShooterWeaponToHandler(WeaponHandler& h) {
  auto* s = WeaponObject->GetComponent<WeaponShooter>();
  if (!s) {
    engine::Log::Warning("Weapon_Pickup: " + WeaponObject->name() + " has no WeaponShooter; nothing granted");
    return;
  }
  for (const WeaponClassification& entry : h.Weapons) {
    if (entry.WeaponName != s->WeaponName) continue;
    const int shown = WeaponHandler::CurrentWeaponID();
    AddAmmo();
    if (s->Weapon_ID != shown && equipOnPickup) EquipGun(h);
    return;
  }
  WeaponClassification added;
  added.WeaponObject = WeaponObject;
  h.Weapons.push_back(added);
  // The new entry has only its WeaponObject set here, and the loop below finds it by WeaponName,
  // so the name must be in place by the time this call returns.
  h.OnWeaponAdded();
  s->shooterProperties.ammoCapacity = Capacity;
  // Zeroed so that AddAmmo leaves just the pickup's rounds: with Ammo 30 the total goes 0 + 30 =
  // 30. Otherwise rounds already on the weapon object would be added in.
  s->shooterProperties.totalAmmo = 0;
  s->shooterProperties.currentAmmo = 0;
  AddAmmo();
  gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  for (WeaponClassification& entry : h.Weapons) {
    if (entry.WeaponName != s->WeaponName) continue;
    entry.UIIcon = UIIcon;
    entry.Capacity = Capacity;
    entry.Ammo = Ammo;
    entry.SetAmmo();
    if (ammo && ammo->currentWeaponImage) ammo->currentWeaponImage->sprite = entry.UIIcon;
  }
  if (Inventory* inventory = SceneInventory()) inventory->AddInventorySlot_Weapons(s->Weapon_ID, UIIcon, s->WeaponName);
  // The size includes the weapon just added, so a first weapon is not equipped from here.
  if (h.Weapons.size() > 1 && equipOnPickup) EquipGun(h);
}

void Weapon_Pickup::AddMeleeWeaponToHandler(WeaponHandler& h) {
  auto* m = WeaponObject->GetComponent<WeaponMelee>();
  if (!m) {
    engine::Log::Warning("Weapon_Pickup: " + WeaponObject->name() + " has no WeaponMelee; nothing granted");
    return;
  }
  // A melee weapon already carried has no rounds to top up; the pickup can only bring it into the
  // hand.
  for (const WeaponClassification& entry : h.Weapons) {
    if (entry.WeaponName != m->WeaponName) continue;
    if (m->Weapon_ID != WeaponHandler::CurrentWeaponID() && equipOnPickup) EquipGun(h);
    return;
  }
  WeaponClassification added;
  added.WeaponObject = WeaponObject;
  added.WeaponType = WeaponType::Melee;
  h.Weapons.push_back(added);
  h.OnWeaponAdded();
  gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  for (WeaponClassification& entry : h.Weapons) {
    if (entry.WeaponName != m->WeaponName) continue;
    entry.UIIcon = UIIcon;
    if (ammo && ammo->currentWeaponImage) ammo->currentWeaponImage->sprite = entry.UIIcon;
  }
  if (Inventory* inventory = SceneInventory()) inventory->AddInventorySlot_Weapons(m->Weapon_ID, UIIcon, m->WeaponName);
  if (h.Weapons.size() > 1 && equipOnPickup) EquipGun(h);
}

void Weapon_Pickup::AddAmmo() {
  auto* s = WeaponObject ? WeaponObject->GetComponent<WeaponShooter>() : nullptr;
  if (!s) return;
  s->shooterProperties.totalAmmo += Ammo;
  gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  // The manager's copy is refreshed only when this weapon is the one in hand; otherwise the
  // display would show another gun's rounds.
  if (!ammo || ammo->_currentWeapon.Get() != WeaponObject.Get()) return;
  ammo->currentWeaponTotalAmmo = s->shooterProperties.totalAmmo;
  ammo->currentWeaponCurrentAmmo = s->shooterProperties.currentAmmo;
  ammo->SetAmmoUI();
}

void Weapon_Pickup::EquipGun(WeaponHandler& h) {
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  h.EquipWeapon(IdOf(ammo ? ammo->_currentWeapon.Get() : nullptr), IdOf(WeaponObject.Get()));
}

void Weapon_Pickup::ShowPickupMessage() {
  if (!WeaponObject) return;
  std::string text = "Picked " + WeaponObject->name();
  // Only a shooter's line carries the count: a weapon object named Rifle with Ammo 30 gives
  // "Picked Rifle (+30)".
  if (!IsMelee(*WeaponObject)) text += " (+" + std::to_string(Ammo) + ")";
  ShowPickupMessageLine(PickupTextTemplate, PickupMessagesContainer, text);
}

}  // namespace Korvane
