#include "game/fps/BulletHits.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void hitInfo::Reflect(engine::RecordBuilder<hitInfo>&) {}
void BulletHits::Reflect(engine::RecordBuilder<BulletHits>&) {}
void BulletHits::SpawnBulletHits(engine::Transform*, const engine::Vector3&, const engine::Vector3&) {}
void BulletHits::GiveDamage(engine::Transform*, engine::Transform*) {}
int BulletHits::DamageMultiplier() { return 1; }
}  // namespace Korvane
