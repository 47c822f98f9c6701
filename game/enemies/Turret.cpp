#include "game/enemies/Turret.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, Turret) {
  t.Field("cachedTarget", &Korvane::Turret::cachedTarget).Field("_turretHealth", &Korvane::Turret::_turretHealth);
}

namespace Korvane {

void TurretHealth::onDamage(int amount, engine::Transform* attacker) {
  if (turret) turret->cachedTarget = attacker;
  if (Health >= 1) Health -= amount;
}

void TurretHealth::Reflect(engine::RecordBuilder<TurretHealth>& b) {
  b.Field("Health", &TurretHealth::Health).Field("turret", &TurretHealth::turret);
}

void Turret::Awake() { _turretHealth.turret = this; }

}  // namespace Korvane
