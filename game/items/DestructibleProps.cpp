#include "game/items/DestructibleProps.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, DestructibleProps) {
  t.Field("Health", &Korvane::DestructibleProps::Health).Method("OnDamage", &Korvane::DestructibleProps::OnDamage);
}

namespace Korvane {
void DestructibleProps::OnDamage(int amount) { Health -= amount; }
}  // namespace Korvane
