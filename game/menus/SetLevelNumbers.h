#pragma once
#include "engine/object/Behaviour.h"

// On the parent of the level buttons: numbers them by their order, so the scene never has to.
class SetLevelNumbers : public engine::Behaviour {
  ENGINE_COMPONENT(SetLevelNumbers, engine::Behaviour)

 public:
  void Awake() override;
};
