/*
 * Makes sprites, either from a given rectangle of a texture or from a whole image file that comes
 * through the texture cache.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = "Sprite";
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // Zero, a negative value or NaN falls back to 100.
  s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return s;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string&, const std::string& assetPath, std::string& error) {
  // The image is shared with texture fields that name the same file.
  std::shared_ptr<Texture2D> tex = TextureCache::Find(assetPath, error);
  if (!tex) return nullptr;
  auto s = Create(tex, Rect(0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)), {0.5f, 0.5f});
  // A path "ui/icon.big.png" gives the name "icon.big"; without a slash, npos + 1 wraps to 0 and
  // the whole path is kept.
  const std::string file = assetPath.substr(assetPath.find_last_of('/') + 1);
  s->name = file.substr(0, file.find_last_of('.'));
  return s;
}

}  // namespace engine
