#pragma once
#include "engine/object/Behaviour.h"

// Placement: the medium rectangle in the bottom-left corner 5 s after this object is enabled,
// hidden when it is disabled.
class ShowBigBannerStartUp : public engine::Behaviour {
  ENGINE_COMPONENT(ShowBigBannerStartUp, engine::Behaviour)

 public:
  static constexpr float kDelay = 5.0f;

  void OnEnable() override;
  void OnDisable() override;
  void ShowBanner();
};
