#include "game/items/PowerupsManager.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, PowerupsManager) {
  t.Field("_Invincibility", &Korvane::PowerupsManager::_Invincibility)
      .Field("_SpeedBoost", &Korvane::PowerupsManager::_SpeedBoost)
      .Field("_DamageMultiplier", &Korvane::PowerupsManager::_DamageMultiplier)
      .Field("_InfiniteAmmo", &Korvane::PowerupsManager::_InfiniteAmmo);
}

namespace Korvane {
engine::Ref<PowerupsManager> PowerupsManager::Instance;

void Invincibility::Reflect(engine::RecordBuilder<Invincibility>& b) {
  b.Field("InvincibilityDuration", &Invincibility::InvincibilityDuration).Field("isActive", &Invincibility::isActive);
}

void SpeedBoost::Reflect(engine::RecordBuilder<SpeedBoost>& b) {
  b.Field("SpeedBoostAmount", &SpeedBoost::SpeedBoostAmount)
      .Field("SpeedBoostDuration", &SpeedBoost::SpeedBoostDuration)
      .Field("isActive", &SpeedBoost::isActive);
}

void DamageMultiplier::Reflect(engine::RecordBuilder<DamageMultiplier>& b) {
  b.Field("DamageMultiplierAmount", &DamageMultiplier::DamageMultiplierAmount)
      .Field("DamageMultiplierDuration", &DamageMultiplier::DamageMultiplierDuration)
      .Field("isActive", &DamageMultiplier::isActive);
}

void InfiniteAmmo::Reflect(engine::RecordBuilder<InfiniteAmmo>& b) {
  b.Field("InfiniteAmmoDuration", &InfiniteAmmo::InfiniteAmmoDuration).Field("isActive", &InfiniteAmmo::isActive);
}

void PowerupsManager::Awake() { Instance = this; }
}  // namespace Korvane
