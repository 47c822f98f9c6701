/*
 * Registers both mask types and tests a screen point against the masks above an object, stopping
 * at the first that rejects it.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER(RectMask2D) {}
ENGINE_REGISTER(Mask) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

bool RectMask2D::PassesMasks(const GameObject* go, Vector2 screenPoint, Camera* eventCamera) {
  // Starts at the parent, so a mask on the object itself does not count; a null object passes.
  for (const Transform* t = go ? go->transform()->parent() : nullptr; t; t = t->parent()) {
    auto* m = t->gameObject()->GetComponent<RectMask2D>();
    if (!m || !m->enabled()) continue;
    auto* rt = ComponentCast<RectTransform>(const_cast<Transform*>(t));
    if (rt && !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera)) return false;
  }
  return true;
}

}  // namespace engine
