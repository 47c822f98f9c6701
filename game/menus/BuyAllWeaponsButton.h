#pragma once
#include "engine/object/Behaviour.h"

// The buy-all offer: gone once everything has been bought at once.
class BuyAllWeaponsButton : public engine::Behaviour {
  ENGINE_COMPONENT(BuyAllWeaponsButton, engine::Behaviour)

 public:
  void Awake() override;
};
