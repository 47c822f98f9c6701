/*
 * Moves a bullet by line cast. Awake fixes the start time, place and direction, and each Update
 * works out from them where the bullet is due and casts from its current place to there. A clear
 * path moves it; a hit leaves decals, calls OnBulletCollision and destroys it, in that order.
 */
#include "game/enemies/AbstractBullet.h"

#include "engine/object/ObjectOps.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"

ENGINE_REGISTER_NS(Brannoc, AbstractBullet) {
  using B = Brannoc::AbstractBullet;
  t.Field("speed", &B::speed)
      .Field("damage", &B::damage)
      .Field("lifeTime", &B::lifeTime)
      .Field("hitLayers", &B::hitLayers)
      .Field("decals", &B::decals);
}

namespace Brannoc {

void AbstractBullet::Awake() {
  _startShootTime = engine::Time::time();
  _startPosition = transform()->position();
  _startDirection = transform()->forward();
  engine::Destroy(gameObject(), lifeTime);
}

engine::Vector3 AbstractBullet::GetNextPosition() const {
  // Half a second after Awake, a speed of 100 puts the bullet 50 metres from its start.
  return _startPosition + _startDirection * ((engine::Time::time() - _startShootTime) * speed);
}

void AbstractBullet::Update() {
  // Keeps an Update that still runs after the hit from reporting a second one.
  if (hit_) return;
  const engine::Vector3 next = GetNextPosition();
  engine::RaycastHit hit;
  if (engine::Physics::Linecast(transform()->position(), next, hit, hitLayers)) {
    hit_ = true;
    if (const BulletDecals* table = decals.Get()) table->Place(hit);
    OnBulletCollision(hit);
    engine::Destroy(gameObject());
    return;
  }
  transform()->SetPosition(next);
}

}  // namespace Brannoc
