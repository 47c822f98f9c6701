#pragma once
#include "engine/object/Behaviour.h"

// The change-weapon hint of a level: shown once, in the first level played after the first
// single-weapon coin purchase.
class ShowChangeGunTutorial : public engine::Behaviour {
  ENGINE_COMPONENT(ShowChangeGunTutorial, engine::Behaviour)

 public:
  void Awake() override;
};
