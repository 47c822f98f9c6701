/*
 * Holds the rectangle tile's PromoCache, built on first use, and loads a position's icon as a
 * sprite.
 */
#include "game/crosspromo/UtilsRectangle.h"

#include "engine/runtime/Log.h"

namespace Pellam::MoreAppsPageRectangle {

const PromoCache& UtilsRectangle::Cache() {
  static const PromoCache cache(kDescriptorFile, kIconPrefix, "MoreAppsPage");
  return cache;
}

std::shared_ptr<engine::Sprite> UtilsRectangle::GetSprite(int position) {
  // The full path is for the log only; the load below goes by the bare file name.
  engine::Log::Info("Image Path   " + Cache().IconPath(position));
  return SpriteFromTex2d(LoadPNG(GetImagePath(position)));
}

}  // namespace Pellam::MoreAppsPageRectangle
