/*
 * Converts between screen points and rectangles by casting a ray onto the rectangle's plane. The
 * containment test asks for the local point, which asks for the world point, so a failure there
 * passes up as false. A null camera selects overlay space, where world x and y are already pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 p) {
  if (camera) return camera->ScreenPointToRay({p.x, p.y, 0});
  // Overlay space is screen pixels; look straight in along +z.
  return Ray({p.x, p.y, -10000.0f}, {0, 0, 1});
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  if (!rect) return false;
  // The plane is taken from the world position, which must match the anchors before it is read.
  const_cast<RectTransform*>(rect)->Sync();
  const Ray ray = ScreenPointToRay(camera, screenPoint);
  const Vector3 normal = rect->rotation() * Vector3::forward();
  const float denom = Vector3::Dot(ray.direction, normal);
  // The ray runs almost parallel to the plane, and the division below would blow up; worldPoint is
  // left untouched.
  if (std::fabs(denom) < 1e-6f) return false;
  // Distance along the ray: an overlay rectangle at z 0 facing the view gives 10000.
  const float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
  worldPoint = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 w;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, w)) return false;
  Vector3 l = rect->InverseTransformPoint(w);
  localPoint = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  const Rect r = rect->rect();
  // All four edges count as inside.
  return local.x >= r.x && local.y >= r.y && local.x <= r.xMax() && local.y <= r.yMax();
}

}  // namespace engine
