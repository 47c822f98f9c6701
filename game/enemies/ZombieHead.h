#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

class GameController_Script;

// The head collider of a zombie or a zombie dog: a hit here is a head shot. The collider may
// start switched off; it comes on two seconds after start.
class ZombieHead : public engine::Behaviour {
  ENGINE_COMPONENT(ZombieHead, engine::Behaviour)

 public:
  static constexpr float kColliderDelay = 2.0f;

  engine::Ref<GameController_Script> GCS;
  engine::Ref<engine::GameObject> Head;  // switched off by a head shot
  bool isDogHead = false;               // a dog's head: the head-shot damage goes to its HealthScript

  void Start() override;
  void OnHeadShot();
  void EnableHeadCollider();

 private:
  // The zombie or dog this head belongs to has died.
  bool OwnerDead() const;
};
