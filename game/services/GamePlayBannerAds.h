#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

// Placement in a level: the banner kind the remote configuration chose under "IsGPBanner"
// (0 none, 1 the smart top banner, 2 the standard top banner), with its background strip when
// that banner had already loaded.
class GamePlayBannerAds : public engine::Behaviour {
  ENGINE_COMPONENT(GamePlayBannerAds, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> smartBannerBg;    // behind the smart banner
  engine::Ref<engine::GameObject> defaultBannerBG;  // behind the standard banner

  void Start() override;
};
