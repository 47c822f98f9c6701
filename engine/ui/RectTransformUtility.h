#pragma once
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Screen points and UI rectangles. `camera` is the event camera of the rectangle's canvas: null
// for overlay canvases (whose space is screen pixels).
struct RectTransformUtility {
  // The point of the rectangle's plane under the screen point, in the rectangle's own space.
  // False when the plane is edge-on to the view.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
  static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
};

}  // namespace engine
