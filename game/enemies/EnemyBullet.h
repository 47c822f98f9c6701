#pragma once
#include "engine/object/Transform.h"
#include "game/enemies/AbstractBullet.h"

namespace Korvane {
class KorvaneFPSController;
}

namespace Brannoc {

// An enemy's bullet. It hurts the first-person player when it reaches the player's bullet sensor
// (an object carrying a BulletDetector). The third-person player's reaction comes with that
// player.
class EnemyBullet : public AbstractBullet {
  ENGINE_COMPONENT(EnemyBullet, AbstractBullet)

 public:
  static constexpr int kPlayerDamage = 5;  // whatever `damage` says

  engine::Ref<engine::Transform> MasterOfBullet;  // the weapon that fired it (aimed shots only)
  // Set on the object that is copied; when empty the current first-person player is taken.
  engine::Ref<Korvane::KorvaneFPSController> KFPSC;

  void OnBulletCollision(const engine::RaycastHit& hit) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Brannoc
