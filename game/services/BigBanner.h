#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/services/BannerView.h"
#include "game/services/BigBannerEnum.h"

// The medium-rectangle banner in a corner. The corner is fixed when the view is made: showing an
// existing view again puts it where it was, whatever corner is asked for.
class BigBanner : public engine::Behaviour {
  ENGINE_COMPONENT(BigBanner, engine::Behaviour)

 public:
  std::shared_ptr<engine::BannerView> bannerViewBig;

  void ShowBigBanner(BigBannerEnum settings);
  void HideBanner();
  void DestroyBanner();
  void OnDestroy() override;

 private:
  void RequestBanner(BigBannerEnum settings);
};
