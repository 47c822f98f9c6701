/*
 * Serves the more-apps page's descriptor and icons by passing calls on to one shared PromoCache.
 */
#include "game/crosspromo/Utils.h"

namespace Pellam::MoreAppsPage {

const PromoCache& Utils::Cache() {
  // Built on the first call and shared by every later one.
  static const PromoCache cache(MORE_APPS_FILENAME, kIconPrefix, "MoreAppsPage");
  return cache;
}

std::string Utils::GetSettingsFilePath() { return Cache().DescriptorPath(); }
bool Utils::ConfigFileExists() { return Cache().DescriptorExists(); }
std::string Utils::GetImagePath(int position) { return Cache().IconName(position); }
std::shared_ptr<engine::Texture2D> Utils::LoadPNG(const std::string& name) { return Cache().LoadIcon(name); }

std::shared_ptr<engine::Sprite> Utils::SpriteFromTex2d(const std::shared_ptr<engine::Texture2D>& texture) {
  return PromoCache::SpriteFromTexture(texture);
}

std::shared_ptr<engine::Sprite> Utils::GetSprite(int position) {
  // The position becomes a file name, then a texture, then a sprite. Nothing is kept here, so each
  // call goes through LoadIcon again.
  return SpriteFromTex2d(LoadPNG(GetImagePath(position)));
}

}  // namespace Pellam::MoreAppsPage
