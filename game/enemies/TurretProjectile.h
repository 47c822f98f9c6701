#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace Korvane {

// A turret's pooled rocket. For now only what a player's weapon calls: the launch values and the
// explosion's return to the pool; homing, arming and the effects come with the turret work.
class TurretProjectile : public engine::Behaviour {
  ENGINE_COMPONENT(TurretProjectile, engine::Behaviour)

 public:
  engine::Ref<engine::ParticleSystem> explodefx;
  std::shared_ptr<engine::AudioClip> explosionSFX;
  engine::Ref<engine::Transform> Target;
  float force = 0.0f;
  float rotateAmount = 0.0f;
  int Damage = 0;
  int explosions = 0;  // explosions so far

  void InitializeProjectile(float forwardForce, float rotate, engine::ParticleSystem* explosionEffect,
                            const std::shared_ptr<engine::AudioClip>& explosionSound, int damage,
                            engine::Transform* target);
  // Back to the pool under "Rocket".
  void Explode();
};

}  // namespace Korvane
