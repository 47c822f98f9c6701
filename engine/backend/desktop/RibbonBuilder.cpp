/*
 * Turns lines, trails and particles into one list of coloured triangles for a single camera, whose
 * position and axes are copied at construction. Lines and trails become knots that Strip widens
 * into quads, while particles are written directly as squares. Calls append until Clear, so a
 * moved camera needs a new builder.
 */
#include "engine/backend/desktop/RibbonBuilder.h"

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// A renderer without a material is multiplied by white, which leaves its colours unchanged.
Color Tint(const Renderer& r) {
  auto m = r.sharedMaterial();
  return m ? m->color() : Color::white();
}
}  // namespace

RibbonBuilder::RibbonBuilder(const Camera& camera) {
  const Transform* t = camera.transform();
  eye_ = t->position();
  right_ = t->right();
  up_ = t->up();
}

void RibbonBuilder::Vertex(const Vector3& p, const Color& c) {
  vertices_.insert(vertices_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

void RibbonBuilder::Strip(const std::vector<Knot>& knots) {
  for (size_t i = 0; i + 1 < knots.size(); ++i) {
    const Knot& a = knots[i];
    const Knot& b = knots[i + 1];
    const Vector3 along = b.position - a.position;
    // Coinciding knots give no direction to build a side from, so the segment is skipped.
    if (along.sqrMagnitude() < 1e-12f) continue;
    // Turned about its own direction to face the eye.
    Vector3 side = Vector3::Cross(along, eye_ - (a.position + b.position) * 0.5f).normalized();
    // A unit vector has squared length 1. Less than half means the segment points at the eye and
    // the cross product vanished, so the camera's right axis stands in.
    if (side.sqrMagnitude() < 0.5f) side = right_;
    const Vector3 a0 = a.position - side * (a.width * 0.5f), a1 = a.position + side * (a.width * 0.5f);
    const Vector3 b0 = b.position - side * (b.width * 0.5f), b1 = b.position + side * (b.width * 0.5f);
    Vertex(a0, a.color), Vertex(b0, b.color), Vertex(b1, b.color);
    Vertex(a0, a.color), Vertex(b1, b.color), Vertex(a1, a.color);
  }
}

void RibbonBuilder::AddLine(const LineRenderer& line) {
  const int n = line.positionCount();
  if (n < 2) return;
  const Color tint = Tint(line);
  std::vector<Knot> knots;
  // A loop repeats the first point as its last knot: 4 points give 5 knots with t = 0, 0.25, 0.5,
  // 0.75 and 1, so the closing segment ends at the end width and colour.
  const int count = line.loop ? n + 1 : n;
  for (int i = 0; i < count; ++i) {
    const float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0.0f;
    knots.push_back({line.WorldPosition(i % n), Lerp(line.startWidth, line.endWidth, t),
                     Times(Color::Lerp(line.startColor, line.endColor, t), tint)});
  }
  Strip(knots);
}

void RibbonBuilder::AddTrail(const TrailRenderer& trail) {
  const auto& points = trail.points();
  // A trail time of zero or less would spoil the division by it below.
  if (points.size() < 2 || trail.time <= 0.0f) return;
  const Color tint = Tint(trail);
  std::vector<Knot> knots;
  for (const auto& p : points) {
    const float t = p.age / trail.time;  // 0 at the object, 1 where the trail runs out
    knots.push_back({p.position, Lerp(trail.startWidth, trail.endWidth, t),
                     Times(Color::Lerp(trail.startColor, trail.endColor, t), tint)});
  }
  Strip(knots);
}

void RibbonBuilder::AddParticles(const ParticleSystem& system) {
  for (const auto& p : system.particles()) {
    // Half extents along the camera's axes: a particle of size 2 reaches 1 unit each way from its
    // position. No material tint is applied here.
    const Vector3 r = right_ * (p.size * 0.5f), u = up_ * (p.size * 0.5f);
    const Vector3 a = p.position - r - u, b = p.position + r - u, c = p.position + r + u, d = p.position - r + u;
    Vertex(a, p.color), Vertex(b, p.color), Vertex(c, p.color);
    Vertex(a, p.color), Vertex(c, p.color), Vertex(d, p.color);
  }
}

}  // namespace engine
