#pragma once
#include "game/enemies/EnemyDamagable.h"

namespace Brannoc {

// The head's receiver: the hit as any body part, then the head-shot event.
class EnemyDamagableHead : public EnemyDamagable {
  ENGINE_COMPONENT(EnemyDamagableHead, EnemyDamagable)

 public:
  void OnHit(float damage, const engine::Vector3& point) override;
};

}  // namespace Brannoc
