#include "game/enemies/DravikZombieStateManager.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Dravik, DravikZombieStateManager) {
  t.Field("ZombieHealthStats", &Dravik::DravikZombieStateManager::ZombieHealthStats);
}

namespace Dravik {

void DravikZombieHealth::onDamage(int amount) { CurrentHealth -= amount; }

void DravikZombieHealth::Reflect(engine::RecordBuilder<DravikZombieHealth>& b) {
  b.Field("Health", &DravikZombieHealth::Health).Field("CurrentHealth", &DravikZombieHealth::CurrentHealth);
}

void DravikZombieStateManager::Awake() { ZombieHealthStats.CurrentHealth = ZombieHealthStats.Health; }

}  // namespace Dravik
