#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/services/BannerView.h"

// The standard top banner, top centre (the name does not describe its place).
class LeftTopBannerScript : public engine::Behaviour {
  ENGINE_COMPONENT(LeftTopBannerScript, engine::Behaviour)

 public:
  std::shared_ptr<engine::BannerView> bannerViewLeftTop;  // null until requested and after destruction
  bool isLeftBannerLoaded = false;  // true from the loaded callback, false on a failed load or destruction

  // Requests a banner only when no view exists; an existing view is left untouched.
  void ShowLeftTopBanner();
  void DestroyBanner();
  void OnDestroy() override;

 private:
  void RequestBanner();
};
