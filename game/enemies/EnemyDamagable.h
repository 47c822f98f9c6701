#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"

namespace Brannoc {

class PlayerBullet;

// A damage receiver on one of an enemy's body colliders: hands a hit to the EnemyBehaviour above
// it with this part's multiplier.
class EnemyDamagable : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyDamagable, engine::Behaviour)

 public:
  float _damageMultiplier = 1.0f;

  virtual void OnBulletHit(PlayerBullet* bullet);
  // A hit of `damage` at `point` from a weapon that fires no PlayerBullet (the first-person guns).
  virtual void OnHit(float damage, const engine::Vector3& point);
};

}  // namespace Brannoc
