#pragma once
#include "engine/object/Behaviour.h"

// Lighter rendering for phones: 30 frames a second, 80 % resolution, the screen never sleeps.
class PerformanceSettings : public engine::Behaviour {
  ENGINE_COMPONENT(PerformanceSettings, engine::Behaviour)

 public:
  void Awake() override;
};
