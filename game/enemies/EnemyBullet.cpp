/*
 * Settles what an enemy's bullet does on impact: an object with a BulletDetector costs the player
 * health and uses up the bullet, while other hits leave it active here.
 */
#include "game/enemies/EnemyBullet.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER_NS(Brannoc, EnemyBullet) {
  using B = Brannoc::EnemyBullet;
  t.Field("MasterOfBullet", &B::MasterOfBullet).Field("KFPSC", &B::KFPSC);
}

namespace Brannoc {

namespace {
// The sensor belongs to the soldier's side of the game; bullets know it by its registered name.
bool CarriesBulletDetector(const engine::GameObject* go) {
  // The lookup is repeated until the type is found and then kept; until then no object counts as a
  // sensor.
  static const engine::TypeInfo* detector = nullptr;
  if (!detector) detector = engine::TypeRegistry::Find("BulletDetector");
  return detector && go->GetComponent(*detector);
}
}  // namespace

void EnemyBullet::OnBulletCollision(const engine::RaycastHit& hit) {
  if (hit.collider && CarriesBulletDetector(hit.collider->gameObject())) {
    Korvane::KorvaneFPSController* player = KFPSC ? KFPSC.Get() : Korvane::KorvaneFPSController::Instance.Get();
    if (player) player->Health.OnDamage(kPlayerDamage);
    // The bullet is spent on the sensor even when no player was found to hurt.
    gameObject()->SetActive(false);
  }
}

void EnemyBullet::OnCollisionEnter(const engine::Collision&) { engine::Log::Info("OnCollisionEnter"); }

}  // namespace Brannoc
