/*
 * Registers the raw image's fields and derives its preferred size from its texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(RawImage) { t.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect); }

Vector2 RawImage::PreferredSize() const {
  if (!texture) return {0, 0};
  // A 256-wide texture with a uvRect width of 0.5 asks for 128.
  return {static_cast<float>(texture->width) * uvRect.width, static_cast<float>(texture->height) * uvRect.height};
}

}  // namespace engine
