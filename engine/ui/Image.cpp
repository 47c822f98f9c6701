/*
 * Holds an image's fill amount in range and derives its layout size from the sprite.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(Image) {
  t.Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in scene files
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

// Also the setter of the registered property, so a value written through reflection is clamped
// too: 1.5 becomes 1.
void Image::SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }

Vector2 Image::PreferredSize() const { return sprite ? sprite->rect.size() : Vector2(0, 0); }

void Image::SetNativeSize() {
  if (RectTransform* rt = rectTransform(); rt && sprite) {
    // Brings the anchors together, so that the size delta is the whole size and not an addition to
    // the anchored span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->rect.size());
  }
}

}  // namespace engine
