#pragma once
#include "game/enemies/AbstractBullet.h"

namespace Brannoc {

// The third-person player's bullet: pushes the rigid bodies it hits and damages the kit's enemies
// and zombies through their receivers (an enemy's receiver first, else a zombie's).
class PlayerBullet : public AbstractBullet {
  ENGINE_COMPONENT(PlayerBullet, AbstractBullet)

 public:
  static constexpr float kPushForce = 1800.0f;

  void OnBulletCollision(const engine::RaycastHit& hit) override;
};

}  // namespace Brannoc
