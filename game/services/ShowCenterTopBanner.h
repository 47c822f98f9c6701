#pragma once
#include "engine/object/Behaviour.h"

// Placement: the menu's top banner while this object is enabled (the other two top banners go).
class ShowCenterTopBanner : public engine::Behaviour {
  ENGINE_COMPONENT(ShowCenterTopBanner, engine::Behaviour)

 public:
  void OnEnable() override;
  void OnDisable() override;
};
