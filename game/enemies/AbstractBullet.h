#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "game/enemies/BulletDecals.h"

namespace Brannoc {

// A bullet that is not a physics body: it flies a straight line at a constant speed and line-casts
// the stretch it covers each frame, so nothing thin is skipped however fast it goes. On a hit it
// leaves decals, hands the hit to the subclass and destroys itself.
class AbstractBullet : public engine::Behaviour {
  ENGINE_COMPONENT(AbstractBullet, engine::Behaviour)

 public:
  float speed = 100.0f;   // metres a second
  float damage = 1.0f;    // read by the receivers
  float lifeTime = 0.0f;  // seconds until it goes if it hits nothing
  engine::LayerMask hitLayers;
  engine::Ref<BulletDecals> decals;

  void Awake() override;
  void Update() override;

  // Where the bullet is due now: a function of time since it was made, so frame times do not add
  // up into drift, and it stands still while the game's time does.
  engine::Vector3 GetNextPosition() const;

  virtual void OnBulletCollision(const engine::RaycastHit& hit) = 0;

 private:
  float _startShootTime = 0.0f;
  engine::Vector3 _startPosition;
  engine::Vector3 _startDirection;
  bool hit_ = false;
};

}  // namespace Brannoc
