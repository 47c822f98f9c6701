/*
 * Holds the points of a polyline, guards access by index, and reports their box in object space.
 * The points are stored as given, in world or object space by useWorldSpace, and are converted
 * only when read through WorldPosition or LocalBounds.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"

namespace engine {

ENGINE_REGISTER(LineRenderer) {
  t.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);
}

// A negative count is clamped first, since the cast would turn it into a huge size. Shrinking
// drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of range (" +
               std::to_string(positionCount()) + " positions)");
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index is not logged and gives a default point.
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  return useWorldSpace || !transform() ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::LocalBounds() const {
  // Kept in world space when the points are: bounds() then applies the object's transform, so
  // report the object-space box of the world points.
  Bounds b;
  for (size_t i = 0; i < positions.size(); ++i) {
    Vector3 p = useWorldSpace && transform() ? transform()->InverseTransformPoint(positions[i]) : positions[i];
    // The first point starts the box with no size. Growing a default box instead would pull in the
    // origin: points at x = 5 and 7 should span 5 to 7, not 0 to 7. Without points the default box
    // is returned.
    if (i == 0)
      b = {p, {}};
    else
      b.Encapsulate(p);
  }
  return b;
}

}  // namespace engine
