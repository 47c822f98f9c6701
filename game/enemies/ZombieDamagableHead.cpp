/*
 * Passes a head hit to the base receiver, then raises the global head-shot event, for bullets and
 * direct hits alike.
 */
#include "game/enemies/ZombieDamagableHead.h"

#include "engine/reflect/Reflect.h"
#include "game/core/Events.h"

ENGINE_REGISTER_NS(Brannoc, ZombieDamagableHead) {}

namespace Brannoc {

void ZombieDamagableHead::OnHit(float damage, const engine::Vector3& point) {
  ZombieDamagable::OnHit(damage, point);
  Quillet::Core::Events::ZombieHeadshot.Call();
}

}  // namespace Brannoc
