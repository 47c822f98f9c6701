#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/LayerMask.h"
#include "game/core/CustomEvents.h"

namespace Korvane {

class KorvaneFPSController;

// A thrown item in the world, made from its kind's template at the camera. A sticky one sticks
// to what it hits; a sound attractor makes a noise zombies hear where it first lands. The
// detonation itself only logs: a blast comes from components the template carries.
class ThrowableItem : public engine::Behaviour {
  ENGINE_COMPONENT(ThrowableItem, engine::Behaviour)

 public:
  // How long a thrown item stays after its detonation time.
  static constexpr float kLingerSeconds = 20.0f;

  std::string ItemName;
  float affectRadius = 15.0f;
  engine::LayerMask _hitMask;
  engine::LayerMask _obstacleMask;
  engine::Ref<engine::GameObject> DetonateFX;
  std::shared_ptr<engine::AudioClip> DetonateSFX;
  std::shared_ptr<engine::AudioClip> AttractSoundSFX;
  float DetonateDelay = 5.0f;
  float forceAmtOnRigidbodies = 25.0f;
  int damage = 100;
  bool KillAllNearby = true;
  bool isSticky = false;
  bool isSoundAttractor = false;
  bool shouldDetonate = true;
  bool destroyObjectOnDetonate = false;
  bool canHitOurself = true;  // false: the thrower's own capsule does not stop it
  engine::Ref<KorvaneFPSController> _myController;
  CustomEvents OnDetonateEvent;
  bool hasStucked = false;
  bool hasMadeSound = false;
  engine::Ref<engine::Transform> collidedWith;
  engine::Ref<engine::FixedJoint> _cj;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void OnDetonate();

 private:
  void Stick(const engine::Collision& collision);
  void MakeSound();
  // What a landed item does once: layer Default, its trail of particles stopped.
  void Settle();
  void RememberUnlessPlayer(const engine::Collision& collision);
};

}  // namespace Korvane
