/*
 * Holds the native-ad tile's own PromoCache, built on first use, and turns a position into a
 * sprite by way of name and texture.
 */
#include "game/crosspromo/UtilsNativeAds.h"

#include "engine/runtime/Log.h"

namespace Pellam::MoreAppsPageNativeAds {

const PromoCache& UtilsNativeAds::Cache() {
  static const PromoCache cache(kDescriptorFile, kIconPrefix, "MoreAppsPage");
  return cache;
}

std::shared_ptr<engine::Sprite> UtilsNativeAds::GetSprite(int position) {

  return SpriteFromTex2d(LoadPNG(GetImagePath(position)));
}

}  // namespace Pellam::MoreAppsPageNativeAds
