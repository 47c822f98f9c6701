#include "game/mission/HealthScript.h"

#include "engine/reflect/Reflect.h"
#include "game/core/SaturatingInt.h"

ENGINE_REGISTER(HealthScript) {
  t.Field("OnGetHitEvents", &HealthScript::OnGetHitEvents)
      .Field("OnDeathEvents", &HealthScript::OnDeathEvents)
      .Field("isMainPlayer", &HealthScript::isMainPlayer)
      .Field("Health", &HealthScript::Health)
      .Method("DecreaseHealth", &HealthScript::DecreaseHealth);
}

void HealthScript::DecreaseHealth(int x) {
  // Saturating, so a long run of hits on a dead holder cannot wrap back to alive.
  Health = ClampToInt(static_cast<int64_t>(Health) - x);
  if (Health > 0 || isMainPlayer) OnGetHitEvents.Invoke();
  else OnDeathEvents.Invoke();
}
