#include "game/enemies/ShooterAIStateManager.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, ShooterAIStateManager) { t.Field("Health", &Korvane::ShooterAIStateManager::Health); }

namespace Korvane {

void ShooterAIHealth::onDamage(int amount) { Health -= amount; }

void ShooterAIHealth::Reflect(engine::RecordBuilder<ShooterAIHealth>& b) { b.Field("Health", &ShooterAIHealth::Health); }

}  // namespace Korvane
