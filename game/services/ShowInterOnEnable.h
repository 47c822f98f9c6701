#pragma once
#include "engine/object/Behaviour.h"

// Placement: one interstitial each time this object is enabled (an end-of-level screen).
class ShowInterOnEnable : public engine::Behaviour {
  ENGINE_COMPONENT(ShowInterOnEnable, engine::Behaviour)

 public:
  void OnEnable() override;
};
