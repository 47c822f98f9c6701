/*
 * Raises EnemyHeadshot after the base class has passed the damage on, so listeners run after the
 * hit.
 */
#include "game/enemies/EnemyDamagableHead.h"

#include "engine/reflect/Reflect.h"
#include "game/core/Events.h"

ENGINE_REGISTER_NS(Brannoc, EnemyDamagableHead) {}

namespace Brannoc {

void EnemyDamagableHead::OnHit(float damage, const engine::Vector3& point) {
  EnemyDamagable::OnHit(damage, point);
  Quillet::Core::Events::EnemyHeadshot.Call();
}

}  // namespace Brannoc
