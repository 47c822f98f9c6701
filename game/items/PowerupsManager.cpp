/*
 * Keeps the stock of each power-up kind and switches the kinds on and off. A pickup enters through
 * InitializePowerup, which stores its values in the kind's record and adds one to the stock,
 * creating an inventory slot for the first. A tap on that slot comes back through Consume: a
 * health kit heals at once, while a timed kind starts a HUD bar and raises its record's isActive.
 * DisableActiveStatus lowers that flag again and frees the slot. The records reach the manager
 * through Instance, so Awake has to run before a power-up is used.
 */
#include "game/items/PowerupsManager.h"

#include <string>

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/Inventory.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/items/Powerups_HUD.h"
#include "game/items/Powerups_Pickup.h"

// Reflection knows the members by these strings, so changing one breaks whatever looks the field
// up under the old string.
ENGINE_REGISTER_NS(Korvane, PowerupsManager) {
  using M = Korvane::PowerupsManager;
  t.Field("PowerupsHUD", &M::PowerupsHUD)
      .Field("PowerupsHUDTemplate", &M::PowerupsHUDTemplate)
      .Field("_HealthKit", &M::_HealthKit)
      .Field("_Invincibility", &M::_Invincibility)
      .Field("_SpeedBoost", &M::_SpeedBoost)
      .Field("_DamageMultiplier", &M::_DamageMultiplier)
      .Field("_InfiniteAmmo", &M::_InfiniteAmmo);
}

namespace Korvane {

// Empty until Awake has run; StartBar then shows no bar, and a slot's SetUI finds no manager to
// fall back on.
engine::Ref<PowerupsManager> PowerupsManager::Instance;

namespace {

// A missing slot or text widget is passed over, so the stock goes on counting even when nothing
// can show it.
void WriteCount(const engine::Ref<ItemIdentifier_Powerups>& slot, int count) {
  if (slot && slot->powerupsCountText) slot->powerupsCountText->text = std::to_string(count);
}

// One more of a kind: the first of a stock gets its inventory slot, later ones raise its count.
void AddToStock(PowerupType type, int& count, engine::Ref<ItemIdentifier_Powerups>& slot, const char* logName) {
  // Tests the old count but leaves the new one behind: on the first pickup 0 passes the test and
  // count is already 1 while the slot is being made, so PowerupsManager::Count gives 1 there. On
  // the second pickup 1 fails the test, count becomes 2 and the slot is kept.
  if (count++ == 0) {
    Inventory* inventory = Inventory::Instance.Get();
    if (!inventory) inventory = engine::FindObjectOfType<Inventory>();
    slot = inventory ? inventory->AddInventorySlot_Powerups(type) : nullptr;
    if (!slot) engine::Log::Warning(std::string("PowerupsManager: no inventory slot for ") + logName);
  }
  WriteCount(slot, count);
  engine::Log::Info(std::string("Picked up ") + logName);
}

// One of the stock used: the slot shows the rest and goes with the last one.
void TakeFromStock(int& count, engine::Ref<ItemIdentifier_Powerups>& slot) {
  // Going from 2 to 1 keeps the slot and rewrites its number; going from 1 to 0 destroys the
  // slot's whole object. The next pickup then finds a count of 0 and makes a new slot.
  --count;
  WriteCount(slot, count);
  if (count <= 0 && slot) engine::Destroy(slot->gameObject());
}

// The records hold no pointer to their manager, so they reach it through Instance.
void StartBar(float duration, const std::shared_ptr<engine::Sprite>& icon, PowerupType type) {
  if (PowerupsManager* manager = PowerupsManager::Instance.Get()) manager->InstantiatePowerupHUD(duration, icon, type);
}

}  // namespace

// The amount belongs to the kind, not to the single kit: after a pickup of 50 and then one of 25,
// both kits in stock heal 25.
void HealthKit::Initialize(int amount) {
  healthAmount = amount;
  AddToStock(PowerupType::Healthkit, powerupCount, _healthkitSlot, "HealthKit");
}

void HealthKit::Consume() {
  // The kit is spent even when there is no player to heal.
  if (KorvaneFPSController* player = KorvaneFPSController::Instance.Get()) player->HealthkitPickup(healthAmount);
  engine::Ref<ItemIdentifier_Powerups> slot = _healthkitSlot;
  TakeFromStock(powerupCount, _healthkitSlot);
  // No bar ends a kit's use, so the mark its tap set is cleared here: the kits left stay usable.
  if (slot) slot->isActive = false;
  engine::Log::Info("Consumed Healthkit and added : " + std::to_string(healthAmount) + " health points");
}

void Invincibility::Initialize(float duration) {
  InvincibilityDuration = duration;
  AddToStock(PowerupType::Invincibility, powerupCount, _InvincibilitySlot, "Invincibility");
}

// The duration goes to the bar alone; the record keeps no clock, and isActive stays on until
// DisableActiveStatus clears it. The mark the tap set on the slot stays for as long, unlike a
// health kit's.
void Invincibility::Consume() {
  StartBar(InvincibilityDuration, icon, PowerupType::Invincibility);
  isActive = true;
  TakeFromStock(powerupCount, _InvincibilitySlot);
}

// A pickup during a running boost changes its strength at once, as GetSpeedBoost reads the amount
// on each call: with 5 stored, collecting an 8 makes the boost 8 from then on. The running bar
// keeps its old length, having been given the duration by value.
void SpeedBoost::Initialize(float amount, float duration) {
  SpeedBoostAmount = amount;
  SpeedBoostDuration = duration;
  AddToStock(PowerupType::Speedboost, powerupCount, _SpeedBoostSlot, "SpeedBoost");
}

void SpeedBoost::Consume() {
  StartBar(SpeedBoostDuration, icon, PowerupType::Speedboost);
  isActive = true;
  TakeFromStock(powerupCount, _SpeedBoostSlot);
}

// As with the speed boost, a new amount also applies to a multiplier that is already running,
// while a new duration waits for the next use.
void DamageMultiplier::Initialize(int amount, float duration) {
  DamageMultiplierAmount = amount;
  DamageMultiplierDuration = duration;
  AddToStock(PowerupType::DamageMultiplier, powerupCount, _DamageMultiplierSlot, "DamageMultiplier");
}

void DamageMultiplier::Consume() {
  StartBar(DamageMultiplierDuration, icon, PowerupType::DamageMultiplier);
  // From here GetDamageMultiplier returns the stored amount, 2 by default, instead of 0.
  isActive = true;
  TakeFromStock(powerupCount, _DamageMultiplierSlot);
}

void InfiniteAmmo::Initialize(float duration) {
  InfiniteAmmoDuration = duration;
  AddToStock(PowerupType::InfiniteAmmo, powerupCount, _InfiniteAmmoSlot, "InfiniteAmmo");
}

void InfiniteAmmo::Consume() {
  StartBar(InfiniteAmmoDuration, icon, PowerupType::InfiniteAmmo);
  // This record has no getter: the flag itself is the whole effect that other code can read.
  isActive = true;
  TakeFromStock(powerupCount, _InfiniteAmmoSlot);
}

// No isActive here, unlike the other four records: a kit takes effect at once and has no running
// state.
void HealthKit::Reflect(engine::RecordBuilder<HealthKit>& b) {
  b.Field("healthAmount", &HealthKit::healthAmount)
      .Field("icon", &HealthKit::icon)
      .Field("powerupCount", &HealthKit::powerupCount)
      .Field("_healthkitSlot", &HealthKit::_healthkitSlot);
}

void Invincibility::Reflect(engine::RecordBuilder<Invincibility>& b) {
  b.Field("InvincibilityDuration", &Invincibility::InvincibilityDuration)
      .Field("icon", &Invincibility::icon)
      .Field("isActive", &Invincibility::isActive)
      .Field("powerupCount", &Invincibility::powerupCount)
      .Field("_InvincibilitySlot", &Invincibility::_InvincibilitySlot);
}

void SpeedBoost::Reflect(engine::RecordBuilder<SpeedBoost>& b) {
  b.Field("SpeedBoostAmount", &SpeedBoost::SpeedBoostAmount)
      .Field("SpeedBoostDuration", &SpeedBoost::SpeedBoostDuration)
      .Field("icon", &SpeedBoost::icon)
      .Field("isActive", &SpeedBoost::isActive)
      .Field("powerupCount", &SpeedBoost::powerupCount)
      .Field("_SpeedBoostSlot", &SpeedBoost::_SpeedBoostSlot);
}

void DamageMultiplier::Reflect(engine::RecordBuilder<DamageMultiplier>& b) {
  b.Field("DamageMultiplierAmount", &DamageMultiplier::DamageMultiplierAmount)
      .Field("DamageMultiplierDuration", &DamageMultiplier::DamageMultiplierDuration)
      .Field("icon", &DamageMultiplier::icon)
      .Field("isActive", &DamageMultiplier::isActive)
      .Field("powerupCount", &DamageMultiplier::powerupCount)
      .Field("_DamageMultiplierSlot", &DamageMultiplier::_DamageMultiplierSlot);
}

void InfiniteAmmo::Reflect(engine::RecordBuilder<InfiniteAmmo>& b) {
  b.Field("InfiniteAmmoDuration", &InfiniteAmmo::InfiniteAmmoDuration)
      .Field("icon", &InfiniteAmmo::icon)
      .Field("isActive", &InfiniteAmmo::isActive)
      .Field("powerupCount", &InfiniteAmmo::powerupCount)
      .Field("_InfiniteAmmoSlot", &InfiniteAmmo::_InfiniteAmmoSlot);
}

void PowerupsManager::Awake() {
  Instance = this;
  // Replaces whatever the field held before with the object found by name.
  PowerupsHUD = engine::ObjectOps::Find("PowerupsHUD");
}

// The numbers are copied into the record, so nothing here depends on the pickup object afterwards.
// Each kind reads only its own fields of the pickup.
void PowerupsManager::InitializePowerup(PowerupType type, const Powerups_Pickup& p) {
  switch (type) {
    case PowerupType::Healthkit: _HealthKit.Initialize(p.healthAmount); break;
    case PowerupType::Invincibility: _Invincibility.Initialize(p.InvincibilityDuration); break;
    case PowerupType::Speedboost: _SpeedBoost.Initialize(p.SpeedBoostAmount, p.SpeedBoostDuration); break;
    case PowerupType::DamageMultiplier:
      _DamageMultiplier.Initialize(p.DamageMultiplierAmount, p.DamageMultiplierDuration);
      break;
    case PowerupType::InfiniteAmmo: _InfiniteAmmo.Initialize(p.InfiniteAmmoDuration); break;
  }
}

void PowerupsManager::InstantiatePowerupHUD(float duration, const std::shared_ptr<engine::Sprite>& icon,
                                            PowerupType type) {
  if (!PowerupsHUDTemplate) {
    engine::Log::Warning("PowerupsManager: no PowerupsHUDTemplate; the power-up runs without its bar");
    return;
  }
  engine::GameObject* bar = engine::Instantiate(PowerupsHUDTemplate.Get(), PowerupsHUD ? PowerupsHUD->transform() : nullptr);
  // Clears the template's own placement, so that the bar sits at its parent's origin, unrotated
  // and at unit scale.
  bar->transform()->SetLocalEulerAngles(engine::Vector3::zero());
  bar->transform()->SetLocalPosition(engine::Vector3::zero());
  bar->transform()->SetLocalScale(engine::Vector3::one());
  // Activated before Initialize, so the bar's component receives its duration, icon and type on an
  // object that is switched on.
  bar->SetActive(true);
  if (auto* hud = bar->GetComponent<Powerups_HUD>()) hud->Initialize(duration, icon, type);
}

// Call this only for a kind whose stock is above 0: one is taken off without a check. A slot's tap
// meets this, since the slot is there only while stock is left.
void PowerupsManager::Consume(PowerupType type) {
  switch (type) {
    case PowerupType::Healthkit: _HealthKit.Consume(); break;
    case PowerupType::Invincibility: _Invincibility.Consume(); break;
    case PowerupType::Speedboost: _SpeedBoost.Consume(); break;
    case PowerupType::DamageMultiplier: _DamageMultiplier.Consume(); break;
    case PowerupType::InfiniteAmmo: _InfiniteAmmo.Consume(); break;
  }
}

std::shared_ptr<engine::Sprite> PowerupsManager::Icon(PowerupType type) const {
  switch (type) {
    case PowerupType::Healthkit: return _HealthKit.icon;
    case PowerupType::Invincibility: return _Invincibility.icon;
    case PowerupType::Speedboost: return _SpeedBoost.icon;
    case PowerupType::DamageMultiplier: return _DamageMultiplier.icon;
    case PowerupType::InfiniteAmmo: return _InfiniteAmmo.icon;
  }
  // Reached only by a value outside the enumerators; Count answers such a value with 0.
  return nullptr;
}

int PowerupsManager::Count(PowerupType type) const {
  switch (type) {
    case PowerupType::Healthkit: return _HealthKit.powerupCount;
    case PowerupType::Invincibility: return _Invincibility.powerupCount;
    case PowerupType::Speedboost: return _SpeedBoost.powerupCount;
    case PowerupType::DamageMultiplier: return _DamageMultiplier.powerupCount;
    case PowerupType::InfiniteAmmo: return _InfiniteAmmo.powerupCount;
  }
  return 0;
}

void PowerupsManager::DisableActiveStatus(PowerupType type) {
  // The slot may be gone (the last of the stock was used while this bar ran): the Ref says so.
  auto release = [](bool& isActive, const engine::Ref<ItemIdentifier_Powerups>& slot) {
    // The record's flag is cleared even when the slot is gone, because the effect hangs on the
    // record and the slot only shows it.
    isActive = false;
    if (slot) slot->isActive = false;
  };
  switch (type) {
    // Nothing to release: HealthKit::Consume has already cleared its slot's mark.
    case PowerupType::Healthkit: break;
    case PowerupType::Invincibility: release(_Invincibility.isActive, _Invincibility._InvincibilitySlot); break;
    case PowerupType::Speedboost: release(_SpeedBoost.isActive, _SpeedBoost._SpeedBoostSlot); break;
    case PowerupType::DamageMultiplier:
      release(_DamageMultiplier.isActive, _DamageMultiplier._DamageMultiplierSlot);
      break;
    case PowerupType::InfiniteAmmo: release(_InfiniteAmmo.isActive, _InfiniteAmmo._InfiniteAmmoSlot); break;
  }
}

}  // namespace Korvane
