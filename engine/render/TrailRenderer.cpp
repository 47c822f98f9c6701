/*
 * Records where a moving object has been and forgets points as they age. Advance() ages, drops and
 * adds points in that order, and LocalBounds() measures whatever points are left.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(TrailRenderer) {
  t.Field("time", &TrailRenderer::time)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("autodestruct", &TrailRenderer::autodestruct);
}

void TrailRenderer::OnEnable() { RenderWorld::Get().Add(this); }
void TrailRenderer::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::Advance(float dt) {
  for (auto& p : points_) p.age += dt;
  // With time at 5, a point aged exactly 5 stays and one aged 5.1 goes.
  points_.erase(std::remove_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age > time; }),
                points_.end());
  if (emitting && transform()) {
    Vector3 here = transform()->position();
    // An empty trail takes a point at once, even if the object stands still.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
      points_.push_back({here, 0.0f});
  }
  if (!points_.empty()) hadPoints_ = true;
  // hadPoints_ keeps a trail that has not started yet from destroying its object. While emitting
  // with a transform, the step above refills an empty trail, so the object does not end here until
  // emitting stops.
  if (autodestruct && hadPoints_ && points_.empty() && gameObject()) Destroy(gameObject());
}

Bounds TrailRenderer::LocalBounds() const {
  Bounds b;
  for (size_t i = 0; i < points_.size(); ++i) {
    // Points are stored in world space, but this box is in the object's own space.
    Vector3 p = transform() ? transform()->InverseTransformPoint(points_[i].position) : points_[i].position;
    if (i == 0)
      b = {p, {}};
    else
      b.Encapsulate(p);
  }
  return b;
}

}  // namespace engine
