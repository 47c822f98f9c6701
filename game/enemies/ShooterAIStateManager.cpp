#include "game/enemies/ShooterAIStateManager.h"

#include "engine/reflect/Reflect.h"
#include "game/enemies/DravikZombieStateManager.h"

ENGINE_REGISTER_NS(Korvane, ShooterAIStateManager) {
  t.Field("Health", &Korvane::ShooterAIStateManager::Health)
      .Field("AttackBehaviour", &Korvane::ShooterAIStateManager::AttackBehaviour);
}

namespace Korvane {

void ShooterAIHealth::onDamage(int amount) { Health -= amount; }

void ShooterAIAttackBehaviour::Reflect(engine::RecordBuilder<ShooterAIAttackBehaviour>& b) {
  b.Field("Zombie", &ShooterAIAttackBehaviour::Zombie);
}

void ShooterAIHealth::Reflect(engine::RecordBuilder<ShooterAIHealth>& b) { b.Field("Health", &ShooterAIHealth::Health); }

}  // namespace Korvane
