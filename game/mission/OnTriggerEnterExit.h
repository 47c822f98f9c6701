#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "game/core/CustomEvents.h"

// Relays colliders with ActivatorTag entering or leaving its trigger to designer event lists.
class OnTriggerEnterExit : public engine::Behaviour {
  ENGINE_COMPONENT(OnTriggerEnterExit, engine::Behaviour)

 public:
  std::string ActivatorTag;
  CustomEvents OnTriggerEnterEvents;
  CustomEvents OnTriggerExitEvents;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
