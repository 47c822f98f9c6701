#include "game/items/PowerupsManager.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, PowerupsManager) {
  t.Field("_Invincibility", &Korvane::PowerupsManager::_Invincibility)
      .Field("_SpeedBoost", &Korvane::PowerupsManager::_SpeedBoost);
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

void PowerupsManager::Awake() { Instance = this; }
}  // namespace Korvane
