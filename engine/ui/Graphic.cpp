/*
 * Works out a graphic's final colour and hit area from its own values and the objects above it.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER(Graphic) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget).Field("material", &Graphic::material);
}

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

// Channels multiply, so a white tint changes nothing; alpha 0.8 under tint alpha 0.5 and group
// alpha 0.5 draws at 0.2.
Color Graphic::drawColor() const {
  Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

// Doesn't look at raycastTarget, so a caller that cares must check it.
bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera)) return false;
  return RectMask2D::PassesMasks(gameObject(), screenPoint, eventCamera);
}

}  // namespace engine
