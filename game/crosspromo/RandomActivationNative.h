#pragma once
#include "game/crosspromo/MoreAppsHandlerNativeAds.h"
#include "game/crosspromo/MoreAppsScrollControllerNativeAds.h"
#include "game/crosspromo/PromoTileTimer.h"

// Changes the native-ad tile: every 5 to 14 whole seconds, drawn anew at each change.
class RandomActivationNative : public PromoTileTimer {
  ENGINE_COMPONENT(RandomActivationNative, PromoTileTimer)

 public:
  engine::Ref<Pellam::MoreAppsPageNativeAds::MoreAppsScrollControllerNativeAds> masControllerNative;

 protected:
  PromoTileList* List() const override { return masControllerNative.Get(); }
  MoreAppsTileHandler* Handler() const override { return MoreAppsHandlerNativeAds::Instance.Get(); }
  void OnChange() override;
};
