#include "game/enemies/TurretProjectile.h"

#include "engine/reflect/Reflect.h"
#include "game/fps/ProjectilesPooler.h"

ENGINE_REGISTER_NS(Korvane, TurretProjectile) {
  using P = Korvane::TurretProjectile;
  t.Field("explodefx", &P::explodefx)
      .Field("explosionSFX", &P::explosionSFX)
      .Field("Target", &P::Target)
      .Field("force", &P::force)
      .Field("rotateAmount", &P::rotateAmount)
      .Field("Damage", &P::Damage)
      .Method("Explode", &P::Explode);
}

namespace Korvane {

void TurretProjectile::InitializeProjectile(float forwardForce, float rotate, engine::ParticleSystem* explosionEffect,
                                            const std::shared_ptr<engine::AudioClip>& explosionSound, int damage,
                                            engine::Transform* target) {
  force = forwardForce;
  rotateAmount = rotate;
  if (explosionEffect) explodefx = explosionEffect;
  if (explosionSound) explosionSFX = explosionSound;
  Damage = damage;
  if (target) Target = target;
}

void TurretProjectile::Explode() {
  ++explosions;
  if (ProjectilesPooler::Instance) {
    ProjectilesPooler::Instance->AddBackToQueue(gameObject(), "Rocket");
  } else {
    gameObject()->SetActive(false);
  }
}

}  // namespace Korvane
