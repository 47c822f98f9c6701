#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Asset.h"

namespace engine {

// A picture for UI images: a rectangle of a texture. A sprite content path is the image file
// itself (the whole texture, pivot in the centre, 100 pixels per unit).
class Sprite : public Asset {
 public:
  static constexpr const char* kKindName = "sprite";
  std::shared_ptr<Texture2D> texture;  // rows from the top, as decoded
  Rect rect;  // in texture pixels, y from the bottom edge (the texture's rows run from the top)
  Vector2 pivot{0.5f, 0.5f};  // normalised within rect
  float pixelsPerUnit = 100.0f;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                        float pixelsPerUnit = 100.0f);
  static std::shared_ptr<Sprite> LoadAsset(const std::string& fullPath, const std::string& assetPath,
                                           std::string& error);
};

}  // namespace engine
