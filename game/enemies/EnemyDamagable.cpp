/*
 * Passes a body part's hit up to its enemy, and drops it if no EnemyBehaviour is found.
 */
#include "game/enemies/EnemyDamagable.h"

#include "engine/reflect/Reflect.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/PlayerBullet.h"

ENGINE_REGISTER_NS(Brannoc, EnemyDamagable) { t.Field("_damageMultiplier", &Brannoc::EnemyDamagable::_damageMultiplier); }

namespace Brannoc {

void EnemyDamagable::OnBulletHit(PlayerBullet* bullet) {
  if (!bullet) return;
  // Going through the virtual OnHit lets a subclass's override see bullet hits too.
  OnHit(bullet->damage, bullet->transform()->position());
}

void EnemyDamagable::OnHit(float damage, const engine::Vector3& point) {
  if (auto* enemy = GetComponentInParent<EnemyBehaviour>(true)) enemy->OnHit(damage, _damageMultiplier, point);
}

}  // namespace Brannoc
