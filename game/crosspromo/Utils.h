#pragma once
#include <memory>
#include <string>

#include "engine/io/Texture2D.h"
#include "engine/render/Sprite.h"
#include "game/crosspromo/PromoCache.h"

namespace Pellam::MoreAppsPage {

// The more-apps page's cache files in the app data folder.
class Utils {
 public:
  static constexpr const char* MORE_APPS_FILENAME = "MoreAppsPellam.json";
  static constexpr const char* kIconPrefix = "OldMoreAppIcon_";

  static const PromoCache& Cache();
  static std::string GetSettingsFilePath();
  static bool ConfigFileExists();
  // The file name of a position's icon (in the app data folder).
  static std::string GetImagePath(int position);
  // Null when the file is missing, or unusable (then it is deleted).
  static std::shared_ptr<engine::Texture2D> LoadPNG(const std::string& name);
  static std::shared_ptr<engine::Sprite> SpriteFromTex2d(const std::shared_ptr<engine::Texture2D>& texture);
  // Null when the position has no usable icon on disk.
  static std::shared_ptr<engine::Sprite> GetSprite(int position);
};

}  // namespace Pellam::MoreAppsPage
namespace MoreAppsPage = Pellam::MoreAppsPage;
