#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/services/BannerView.h"

// The menu's top banner, top centre. Its flag works the other way round from the other two top
// banners: a failed load sets it, the player opening the ad or destruction clears it, a load
// leaves it; while it is set, IAdManager::ShowCenterTopBanner leaves this banner alone.
class CenterTopBannerScript : public engine::Behaviour {
  ENGINE_COMPONENT(CenterTopBannerScript, engine::Behaviour)

 public:
  std::shared_ptr<engine::BannerView> bannerViewCenterTop;
  bool isCenterBannerLoaded = false;

  // Shows the existing view, or requests one when there is none.
  void ShowCenteropBanner();
  void HideBanner();
  void DestroyBanner();
  void OnDestroy() override;

 private:
  void RequestBanner();
};
