#pragma once
#include "engine/object/Behaviour.h"

// Placement: the medium rectangle in the bottom-left corner while this object is enabled.
class ShowBigBanner : public engine::Behaviour {
  ENGINE_COMPONENT(ShowBigBanner, engine::Behaviour)

 public:
  void OnEnable() override;
  void OnDisable() override;
};
