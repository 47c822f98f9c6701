#pragma once
#include "game/enemies/ZombieDamagable.h"

namespace Brannoc {

// The zombie head's receiver: the hit as any body part, then the head-shot event.
class ZombieDamagableHead : public ZombieDamagable {
  ENGINE_COMPONENT(ZombieDamagableHead, ZombieDamagable)

 public:
  void OnHit(float damage, const engine::Vector3& point) override;
};

}  // namespace Brannoc
