/*
 * Forwards a body part's hit to the zombie above it in the hierarchy, with the part's multiplier
 * passed separately; without such a zombie the hit is dropped.
 */
#include "game/enemies/ZombieDamagable.h"

#include "engine/reflect/Reflect.h"
#include "game/enemies/PlayerBullet.h"
#include "game/enemies/ZombieBehaviour.h"

ENGINE_REGISTER_NS(Brannoc, ZombieDamagable) { t.Field("_damageMultiplier", &Brannoc::ZombieDamagable::_damageMultiplier); }

namespace Brannoc {

void ZombieDamagable::OnBulletHit(PlayerBullet* bullet) {
  // Goes through the virtual OnHit, so a subclass's override also handles bullets.
  if (bullet) OnHit(bullet->damage, bullet->transform()->position());
}

void ZombieDamagable::OnHit(float damage, const engine::Vector3& point) {
  if (auto* zombie = GetComponentInParent<ZombieBehaviour>(true)) zombie->OnHit(damage, _damageMultiplier, point);
}

}  // namespace Brannoc
