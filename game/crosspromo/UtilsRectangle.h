/*
 * Puts a static front on the rectangle tile's PromoCache. The path, existence and loading calls go
 * through Cache(), so they share one instance, while the sprite conversion is a static of
 * PromoCache and needs none.
 */
#pragma once
#include <memory>
#include <string>

#include "game/crosspromo/PromoCache.h"

namespace Pellam::MoreAppsPageRectangle {

// The rectangle tile's cache files in the app data folder.
class UtilsRectangle {
 public:
  // This name and the icon prefix keep the tile's files apart from those of the more-apps page.
  static constexpr const char* kDescriptorFile = "MoreAppsPellamRectangle.json";
  static constexpr const char* kIconPrefix = "RectangleMoreAppIcon_";

  static const PromoCache& Cache();
  static std::string GetSettingsFilePath() { return Cache().DescriptorPath(); }
  static bool ConfigFileExists() { return Cache().DescriptorExists(); }
  static std::string GetImagePath(int position) { return Cache().IconName(position); }
  // Takes a name as GetImagePath returns it, not a full path.
  static std::shared_ptr<engine::Texture2D> LoadPNG(const std::string& name) { return Cache().LoadIcon(name); }
  static std::shared_ptr<engine::Sprite> SpriteFromTex2d(const std::shared_ptr<engine::Texture2D>& texture) {
    return PromoCache::SpriteFromTexture(texture);
  }
  static std::shared_ptr<engine::Sprite> GetSprite(int position);
};

}  // namespace Pellam::MoreAppsPageRectangle
namespace MoreAppsPageRectangle = Pellam::MoreAppsPageRectangle;
