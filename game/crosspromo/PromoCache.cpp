/*
 * Maps list positions to icon files in the app data folder and turns those files into sprites.
 * LoadIcon reads, checks and decodes a file, and SpriteFromTexture wraps the result; null passes
 * through both, so a caller needs to test only the final sprite. Nothing is remembered between
 * calls, so the disk alone decides whether an icon exists.
 */
#include "game/crosspromo/PromoCache.h"

#include "engine/io/AppData.h"
#include "engine/io/ImageDecoder.h"
#include "engine/runtime/Log.h"
#include "game/crosspromo/PromoSafety.h"

using engine::AppData;

std::string PromoCache::DescriptorPath() const { return (AppData::Root() / descriptorFile_).string(); }
bool PromoCache::DescriptorExists() const { return AppData::Exists(descriptorFile_); }

std::string PromoCache::IconName(int position) const {
  // A negative position gets an empty name, which LoadIcon answers with null.
  if (position < 0) return {};
  return std::string(iconPrefix_) + std::to_string(position) + ".png";
}

std::string PromoCache::IconPath(int position) const { return (AppData::Root() / IconName(position)).string(); }
bool PromoCache::IconExists(int position) const { return position >= 0 && AppData::Exists(IconName(position)); }

void PromoCache::DeleteIcon(int position) const {
  if (IconExists(position)) AppData::Delete(IconName(position));
}

std::shared_ptr<engine::Texture2D> PromoCache::LoadIcon(const std::string& name) const {
  if (name.empty() || !AppData::Exists(name)) return nullptr;
  std::vector<uint8_t> bytes;
  std::string why;
  // One byte over the cap is enough to know it is too long.
  const engine::FileResult read = AppData::ReadBytes(name, bytes, PromoSafety::kMaxIconBytes + 1);
  // A failed read ends like bad content: the file is deleted below and the position counts as not
  // downloaded.
  if (!read) {
    why = read.error;
  } else if (PromoSafety::CheckIconBytes(bytes, why)) {
    // CheckIconBytes has already decoded the bytes as a test but keeps no pixels, so they are
    // decoded again here under the same limits.
    std::string error;
    if (auto tex = engine::ImageDecoder::Decode(bytes, error, PromoSafety::IconLimits()))
      return std::make_shared<engine::Texture2D>(std::move(*tex));
    why = error;
  }
  engine::Log::Warning(std::string(page_) + ": cached icon " + name + " is unusable (" + why +
                       "); deleted, it is downloaded again");
  AppData::Delete(name);
  return nullptr;
}

std::shared_ptr<engine::Sprite> PromoCache::SpriteFromTexture(const std::shared_ptr<engine::Texture2D>& texture) {
  if (!texture || texture->empty()) return nullptr;
  auto copy = std::make_shared<engine::Texture2D>();
  copy->width = texture->width;
  copy->height = texture->height;
  copy->pixels = texture->pixels;
  // The rectangle spans the full image; at 40 pixels per unit an 80 x 40 icon becomes 2 x 1 units.
  const engine::Rect whole(0, 0, static_cast<float>(copy->width), static_cast<float>(copy->height));
  return engine::Sprite::Create(copy, whole, {0.5f, 0.5f}, 40.0f);
}
