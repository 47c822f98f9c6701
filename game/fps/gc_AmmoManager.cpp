/*
 * Keeps the ammo counts of the weapon in hand, shows them and runs its reloads. Initialize copies
 * the counts from a firearm when it becomes current; from then on the working counts live here and
 * are written back after shots and reloads. Update starts a reload on the button or on an empty
 * magazine. ReloadCurrentWeapon refills at once and starts the motion, and EndInterruptedReload
 * clears the flags once that coroutine is done.
 */
#include "game/fps/gc_AmmoManager.h"

#include <optional>
#include <string>

#include "engine/reflect/Reflect.h"
#include "game/fps/Inventory.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_StateManager.h"
#include "game/items/PowerupsManager.h"

ENGINE_REGISTER_NS(Korvane, gc_AmmoManager) {
  using M = Korvane::gc_AmmoManager;
  t.Field("currentWeaponImage", &M::currentWeaponImage)
      .Field("currentWeaponCurrentAmmoText", &M::currentWeaponCurrentAmmoText)
      .Field("currentWeaponTotalAmmoText", &M::currentWeaponTotalAmmoText)
      .Field("WeaponHUD", &M::WeaponHUD)
      .Field("_currentWeapon", &M::_currentWeapon)
      .Field("currentWeaponCurrentAmmo", &M::currentWeaponCurrentAmmo)
      .Field("currentWeaponCapacity", &M::currentWeaponCapacity)
      .Field("currentWeaponTotalAmmo", &M::currentWeaponTotalAmmo)
      .Field("isReloading", &M::isReloading)
      .Field("isEquipping", &M::isEquipping)
      .Field("isThrowing", &M::isThrowing)
      .Method("ReloadCurrentWeapon", &M::ReloadCurrentWeapon)
      .Method("SetAmmoUI", &M::SetAmmoUI);
}

namespace Korvane {

engine::Ref<gc_AmmoManager> gc_AmmoManager::Instance;

namespace {

// The procedural component's weaponType decides; without one, the weapon component present.
std::optional<WeaponType> KindOf(const engine::Transform* weapon) {
  if (!weapon) return std::nullopt;
  if (auto* wpm = weapon->GetComponent<WeaponProceduralKorvane>()) return wpm->weaponType;
  if (weapon->GetComponent<WeaponShooter>()) return WeaponType::Shooter;
  if (weapon->GetComponent<WeaponMelee>()) return WeaponType::Melee;
  return std::nullopt;
}

void SetTextAlpha(engine::Text* text, float alpha) {
  if (text) text->color.a = alpha;
}

KorvaneFPSInputs* PlayerInputs() {
  KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
  return player ? &player->Inputs : nullptr;
}

}  // namespace

void gc_AmmoManager::Awake() { Instance = this; }

// The cached firearm counts only while it sits on _currentWeapon. If the weapon was destroyed or
// swapped without Initialize, the cache and the raw pointer into it are dropped, so counts are not
// written to the wrong weapon.
WeaponShooter* gc_AmmoManager::CurrentShooter() {
  WeaponShooter* shooter = shooter_.Get();
  if (!shooter || shooter->transform() != _currentWeapon.Get()) {
    shooter_ = nullptr;
    currentWeaponShooterProperties = nullptr;
    return nullptr;
  }
  return shooter;
}

void gc_AmmoManager::Initialize(engine::Transform* weapon, const std::shared_ptr<engine::Sprite>& icon) {
  _currentWeapon = weapon;
  if (currentWeaponImage) currentWeaponImage->sprite = icon;
  if (WeaponHUD) WeaponHUD->SetAlpha(1.0f);

  const std::optional<WeaponType> kind = KindOf(weapon);
  WeaponShooter* shooter = weapon ? weapon->GetComponent<WeaponShooter>() : nullptr;
  // Both are needed: a weapon typed as Shooter but lacking the component has no counts to copy.
  if (kind == WeaponType::Shooter && shooter) {
    shooter_ = shooter;
    currentWeaponShooterProperties = &shooter->shooterProperties;
    currentWeaponTotalAmmo = shooter->shooterProperties.totalAmmo;
    currentWeaponCapacity = shooter->shooterProperties.ammoCapacity;
    currentWeaponCurrentAmmo = shooter->shooterProperties.currentAmmo;
    SetAmmoUI();
    SetTextAlpha(currentWeaponCurrentAmmoText.Get(), 1.0f);
    SetTextAlpha(currentWeaponTotalAmmoText.Get(), 1.0f);
    return;
  }
  // The counts still hold the last firearm's numbers here. With shooter_ empty, CurrentShooter
  // returns null and no reload can spend them.
  shooter_ = nullptr;
  currentWeaponShooterProperties = nullptr;
  // Melee hides the numbers through their alpha; the other kinds leave the texts as they are.
  if (kind == WeaponType::Melee) {
    SetTextAlpha(currentWeaponCurrentAmmoText.Get(), 0.0f);
    SetTextAlpha(currentWeaponTotalAmmoText.Get(), 0.0f);
  }
}

void gc_AmmoManager::Update() {
  // Comes before the early returns, so a finished reload is released even with the inventory open
  // or the reserve empty.
  EndInterruptedReload();
  if (!_currentWeapon || isEquipping) return;
  if (Inventory::Instance && Inventory::Instance->inventoryIsOpen) return;
  if (currentWeaponTotalAmmo == 0) return;

  KorvaneFPSInputs* inputs = PlayerInputs();
  const bool firearm = CurrentShooter() != nullptr;
  // The button works only on a firearm whose magazine is not full.
  if (inputs && inputs->reloadInput && !isReloading && currentWeaponCurrentAmmo < currentWeaponCapacity && firearm) {
    ReloadCurrentWeapon();
    return;
  }
  gc_StateManager* states = gc_StateManager::Instance.Get();
  // The trigger is still held on an empty magazine, so the reload starts without the button.
  if (states && states->currentWeaponState == WeaponState::Firing && currentWeaponCurrentAmmo == 0) {
    states->currentWeaponState = WeaponState::Reloading;
    if (!isReloading) ReloadCurrentWeapon();
  }
}

void gc_AmmoManager::ReloadCurrentWeapon() {
  // The press is used up even if the reload is refused below, so it does not start one later.
  if (KorvaneFPSInputs* inputs = PlayerInputs()) inputs->reloadInput = false;
  if (isEquipping) return;
  WeaponShooter* shooter = CurrentShooter();
  if (!shooter || currentWeaponTotalAmmo == 0) return;  // nothing to reload, or nothing to reload with

  engine::Transform* weapon = _currentWeapon.Get();
  shooter->weaponSoundProperties.PlayAudio(shooter->weaponSoundProperties.reloadSound, false, weapon->position());
  ReloadAmmo();  // refilled at once; shots stay blocked until the motion ends

  auto* wpm = weapon->GetComponent<WeaponProceduralKorvane>();
  // A coroutine needs an active object to run on. Otherwise the magazine is refilled with no
  // motion.
  if (wpm && wpm->gameObject()->activeInHierarchy()) {
    // The owner is kept with the coroutine, so that its flag can be cleared even after another
    // weapon has become current.
    reloadOwner_ = wpm;
    reload_ = wpm->StartCoroutine(wpm->_weaponReload.ReloadRoutine(weapon, &wpm->_weaponSway));
  }
}

// More than a getter: it moves rounds from the reserve to the magazine. With 12 of 30 loaded and
// 50 in reserve, 18 move over, giving 30 and 32; with 10 in reserve, all go in, giving 22 and 0.
// An empty magazine takes up to a full load, so 20 in reserve gives 20 and 0. A full magazine
// changes nothing.
int gc_AmmoManager::GetCurrentAmmo() {
  int c = currentWeaponCurrentAmmo;
  const int k = currentWeaponCapacity;
  int t = currentWeaponTotalAmmo;
  if (c > 0 && c < k) {
    const int need = k - c;
    if (t >= need) {
      t -= need;
      c = k;
    } else {
      c += t;
      t = 0;
    }
  } else if (c == 0) {
    if (t >= k) {
      t -= k;
      c = k;
    } else {
      c = t;
      t = 0;
    }
  }
  currentWeaponCurrentAmmo = c;
  currentWeaponTotalAmmo = t;
  // Just the reserve goes back to the firearm here; ReloadAmmo writes the magazine count.
  if (WeaponShooter* shooter = CurrentShooter()) shooter->shooterProperties.totalAmmo = t;
  return c;
}

// Takes one round and returns what is left, which the shooter stores as its own count. An empty
// magazine returns 0 and never goes negative.
int gc_AmmoManager::ReduceAmmo() {
  int c = currentWeaponCurrentAmmo;
  if (c < 1) return 0;
  const bool infinite = PowerupsManager::Instance && PowerupsManager::Instance->_InfiniteAmmo.isActive;
  if (!infinite) --c;
  currentWeaponCurrentAmmo = c;
  if (WeaponShooter* shooter = CurrentShooter()) shooter->shooterProperties.currentAmmo = c;
  SetAmmoUI();
  return c;
}

int gc_AmmoManager::ReloadAmmo() {
  const int c = GetCurrentAmmo();
  if (WeaponShooter* shooter = CurrentShooter()) shooter->shooterProperties.currentAmmo = c;
  SetAmmoUI();
  return c;
}

void gc_AmmoManager::SetAmmoUI() {
  if (currentWeaponCurrentAmmoText) currentWeaponCurrentAmmoText->text = std::to_string(currentWeaponCurrentAmmo);
  if (currentWeaponTotalAmmoText) currentWeaponTotalAmmoText->text = std::to_string(currentWeaponTotalAmmo);
}

void gc_AmmoManager::EndInterruptedReload() {
  // An empty handle means no reload was started, and an unfinished one is left to run.
  if (!reload_ || !reload_.IsDone()) return;
  reload_ = engine::Coroutine();
  // A motion cut off midway can leave this flag set, and ShotAttempt would go on refusing shots.
  // The owner may be destroyed by now, but isReloading is cleared either way.
  if (WeaponProceduralKorvane* wpm = reloadOwner_.Get()) wpm->_weaponReload.currentlyReloading = false;
  reloadOwner_ = nullptr;
  isReloading = false;
}

}  // namespace Korvane
