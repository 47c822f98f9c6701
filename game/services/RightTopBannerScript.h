#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/services/BannerView.h"

// The smart (full-width) top banner, top centre.
class RightTopBannerScript : public engine::Behaviour {
  ENGINE_COMPONENT(RightTopBannerScript, engine::Behaviour)

 public:
  std::shared_ptr<engine::BannerView> bannerViewRightTop;  // null until requested and after destruction
  bool isRightBannerLoaded = false;  // true from the loaded callback, false on a failed load or destruction

  // Requests a banner only when no view exists.
  void ShowRightopBanner();
  void DestroyBanner();
  void OnDestroy() override;

 private:
  void RequestBanner();
};
