#include "game/enemies/PlayerBullet.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Brannoc, PlayerBullet) {}

namespace Brannoc {

void PlayerBullet::OnBulletCollision(const engine::RaycastHit& hit) {
  if (!hit.transform) return;
  if (auto* body = hit.transform->GetComponent<engine::Rigidbody>())
    body->AddForceAtPosition(transform()->forward() * kPushForce, hit.point, engine::ForceMode::Force);
}

}  // namespace Brannoc
