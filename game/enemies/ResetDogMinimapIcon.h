#pragma once
#include "engine/object/Behaviour.h"

// Enlarges the dog's minimap icon (its fifth child) a moment after start, once the figure has
// settled, so the dog reads on the map as well as a zombie.
class ResetDogMinimapIcon : public engine::Behaviour {
  ENGINE_COMPONENT(ResetDogMinimapIcon, engine::Behaviour)

 public:
  static constexpr float kDelay = 1.5f;
  static constexpr int kIconChild = 4;
  static constexpr float kIconScale = 5.0f;

  void Start() override;
  void ResetIcon();
};
