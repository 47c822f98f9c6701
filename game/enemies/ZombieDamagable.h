#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"

namespace Brannoc {

class PlayerBullet;

// A damage receiver on one of a kit zombie's body colliders.
class ZombieDamagable : public engine::Behaviour {
  ENGINE_COMPONENT(ZombieDamagable, engine::Behaviour)

 public:
  float _damageMultiplier = 1.0f;

  virtual void OnBulletHit(PlayerBullet* bullet);
  // A hit of `damage` at `point` from a weapon that fires no PlayerBullet (the first-person guns).
  virtual void OnHit(float damage, const engine::Vector3& point);
};

}  // namespace Brannoc
