#pragma once
#include <memory>

#include "engine/render/TextureCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture drawn as is (or the part uvRect names).
class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage, Graphic)

 public:
  std::shared_ptr<Texture2D> texture;
  Rect uvRect{0, 0, 1, 1};
  Vector2 PreferredSize() const override;
};

}  // namespace engine
