#pragma once
#include "engine/object/Behaviour.h"
#include "game/mission/Door.h"

// On a trigger volume: anything entering opens the doors it names.
class DoorManager : public engine::Behaviour {
  ENGINE_COMPONENT(DoorManager, engine::Behaviour)

 public:
  engine::Ref<Door> door1;
  engine::Ref<Door> door2;

  void OnTriggerEnter(engine::Collider* other) override;
};
