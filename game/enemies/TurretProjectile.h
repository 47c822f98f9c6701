#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

// A turret's pooled homing rocket (also the player launcher's, unguided): flies forward, turns
// toward its target, explodes on the first trigger contact or after 10 s, and goes back to the
// pool. It explodes once per flight, whoever asks first.
class TurretProjectile : public engine::Behaviour {
  ENGINE_COMPONENT(TurretProjectile, engine::Behaviour)

 public:
  engine::Ref<engine::ParticleSystem> explodefx;
  std::shared_ptr<engine::AudioClip> explosionSFX;
  engine::Ref<engine::Transform> Target;
  float force = 0.0f;
  float rotateAmount = 0.0f;
  int Damage = 0;
  int explosions = 0;  // explosions so far, over every flight

  // Starts a flight: the arming timer, thrust and turn, a copy of the explosion effect (a
  // template) under the rocket, its sound, damage and target.
  void InitializeProjectile(float forwardForce, float rotate, const engine::GameObject* explosionEffect,
                            const std::shared_ptr<engine::AudioClip>& explosionSound, int damage,
                            engine::Transform* target);
  // Back to the pool under "Rocket"; a second call in the same flight does nothing.
  void Explode();

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Routine Arm();

  engine::Ref<engine::Collider> _col;
  engine::Ref<engine::Rigidbody> _rbody;
  bool exploded_ = false;  // in this flight: a flight starts when the pool switches it on
};

}  // namespace Korvane
