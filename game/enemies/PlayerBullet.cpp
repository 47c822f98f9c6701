/*
 * Turns a bullet's hit into a push and a damage report, looking for the components on the hit
 * transform itself.
 */
#include "game/enemies/PlayerBullet.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/EnemyDamagable.h"
#include "game/enemies/ZombieDamagable.h"

ENGINE_REGISTER_NS(Brannoc, PlayerBullet) {}

namespace Brannoc {

void PlayerBullet::OnBulletCollision(const engine::RaycastHit& hit) {
  if (!hit.transform) return;
  // The push is independent of the damage, so a target with a rigid body and a receiver gets both.
  if (auto* body = hit.transform->GetComponent<engine::Rigidbody>())
    body->AddForceAtPosition(transform()->forward() * kPushForce, hit.point, engine::ForceMode::Force);
  if (auto* enemy = hit.transform->GetComponent<EnemyDamagable>()) enemy->OnBulletHit(this);
  else if (auto* zombie = hit.transform->GetComponent<ZombieDamagable>()) zombie->OnBulletHit(this);
}

}  // namespace Brannoc
