#pragma once
#include "game/enemies/AbstractBullet.h"

namespace Brannoc {

// The third-person player's bullet. For now it pushes the rigid bodies it hits; the damage to the
// kit's enemies and zombies comes with their damage receivers.
class PlayerBullet : public AbstractBullet {
  ENGINE_COMPONENT(PlayerBullet, AbstractBullet)

 public:
  static constexpr float kPushForce = 1800.0f;

  void OnBulletCollision(const engine::RaycastHit& hit) override;
};

}  // namespace Brannoc
