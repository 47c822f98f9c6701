#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

class GameController_Script;

// The head collider of a zombie or a zombie dog. For now only the head shot a player's hit calls;
// the delayed collider switch-on comes with the dog work.
class ZombieHead : public engine::Behaviour {
  ENGINE_COMPONENT(ZombieHead, engine::Behaviour)

 public:
  engine::Ref<GameController_Script> GCS;
  engine::Ref<engine::GameObject> Head;  // switched off by a head shot
  bool isDogHead = false;               // a dog's head: the head-shot damage goes to its HealthScript

  void OnHeadShot();
};
