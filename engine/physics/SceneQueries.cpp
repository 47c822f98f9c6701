/*
 * Runs spatial queries against a scene of collider entries. A cast is first checked and normalised
 * into a Cast, then Walk asks the scene for candidates along it and tests each against its exact
 * geometry, handing the survivors to a callback that keeps either the best hit or a full list.
 * Overlaps work likewise: a bounding box picks candidates, an exact test filters them, and a sort
 * on distance fixes the order. All of these results are ranked by Closer, while the two
 * single-collider functions go straight to the geometry and bypass the scene.
 */
#include "engine/physics/SceneQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

namespace {

// Cap on cast length, so that an infinite maxDistance still gives finite numbers when multiplied
// by a direction.
constexpr float kLargeDistance = 1e9f;

// Orders by distance and breaks exact ties by the lower id: at distance 2, id 3 comes before id 7.
// Without the tie rule, equal hits would come out in whatever order the scene visited them.
bool Closer(float t, uint32_t id, float bestT, uint32_t bestId) { return t < bestT || (t == bestT && id < bestId); }

// The hit's transform is the rigidbody's when the entry has a body with one, otherwise the
// collider's own.
RaycastHit MakeHit(const ColliderEntry& e, const btVector3& point, const btVector3& normal, float distance,
                   int triangle) {
  RaycastHit h;
  h.point = FromBt(point);
  h.normal = FromBt(normal);
  h.distance = distance;
  h.collider = e.collider;
  h.rigidbody = e.body ? e.body->rb : nullptr;
  h.transform = h.rigidbody ? h.rigidbody->transform() : e.collider->transform();
  h.triangleIndex = triangle;
  return h;
}

std::vector<Collider*> SortedColliders(std::vector<std::pair<float, ColliderEntry*>>& found) {
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return Closer(a.first, a.second->id, b.first, b.second->id); });
  std::vector<Collider*> result;
  result.reserve(found.size());
  for (auto& f : found) result.push_back(f.second->collider);
  return result;
}

}  // namespace

bool SceneQueries::MakeCast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                            Cast& out) {
  const float len = direction.magnitude();
  // The comparisons are written negated so that NaN fails them too, as does a zero length.
  if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
  out.from = ToBt(origin);
  // With a unit direction, t along the cast is a world distance: (0, 0, 5) becomes (0, 0, 1), and
  // a hit 3 units away has t = 3.
  out.dir = ToBt(direction / len);
  out.maxDistance = std::min(maxDistance, kLargeDistance);
  out.layerMask = static_cast<uint32_t>(layerMask);
  return true;
}

// A zero radius is accepted and still walks as a sphere cast. The radius and sphere flag are set
// only once MakeCast has succeeded; triggers is left as the caller has it.
bool SceneQueries::MakeSphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                  int layerMask, Cast& out) {
  if (!(radius >= 0.0f) || !MakeCast(origin, direction, maxDistance, layerMask, out)) return false;
  out.radius = radius;
  out.sphere = true;
  return true;
}

// The one cast walk: every hit of the cast goes to `take(found, limit)`, which may shorten
// the rest of the walk by lowering limit.
template <class Take>
void SceneQueries::Walk(const Cast& c, Take&& take) const {
  float tMax = c.maxDistance;
  scene_.Ray(c.layerMask, c.from, c.dir, c.radius, tMax, [&](ColliderEntry* e, float& limit) {
    // Skipped before the exact test, so an excluded trigger never reaches take and cannot shorten
    // the walk for solid colliders behind it.
    if (e->trigger && !c.triggers) return;
    Found f;
    f.entry = e;
    if (c.sphere) {
      // The sphere test supplies the contact point itself but no triangle, so f.triangle keeps its
      // -1 here. The ray test gives only t, and the point is worked out from it.
      if (!ColliderGeometry::SphereCast(*e, c.from, c.dir, c.radius, limit, f.t, f.normal, f.point)) return;
    } else {
      if (!ColliderGeometry::Ray(*e, c.from, c.dir, limit, f.t, f.normal, f.triangle)) return;
      f.point = c.from + c.dir * f.t;
    }
    take(f, limit);
  });
}

bool SceneQueries::Nearest(const Cast& c, RaycastHit* hit) const {
  Found best;
  Walk(c, [&](const Found& f, float& limit) {
    // Candidates need not arrive by distance. With hits at 5, 3 and 4, the first is kept, 3
    // replaces it, and 4 is refused if it is reported at all.
    if (best.entry && !Closer(f.t, f.entry->id, best.t, best.entry->id)) return;
    best = f;
    limit = hit ? f.t : -1.0f;  // without a hit to fill in, any hit answers: the walk stops
  });
  if (!best.entry) return false;
  const Found& f = best;
  if (hit) *hit = MakeHit(*f.entry, f.point, f.normal, f.t, f.triangle);
  return true;
}

std::vector<RaycastHit> SceneQueries::All(const Cast& c) const {
  std::vector<Found> found;
  // Leaves limit alone, so hits behind the nearest one are still collected; sorting waits until
  // the walk is over.
  Walk(c, [&](const Found& f, float&) { found.push_back(f); });
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return Closer(a.t, a.entry->id, b.t, b.entry->id); });
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (const Found& f : found) hits.push_back(MakeHit(*f.entry, f.point, f.normal, f.t, f.triangle));
  return hits;
}

std::vector<Collider*> SceneQueries::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   bool triggers) const {
  // A negative or NaN radius overlaps nothing; a zero radius works as a point test.
  if (!(radius >= 0.0f)) return {};
  const btVector3 c = ToBt(center), r(radius, radius, radius);
  std::vector<std::pair<float, ColliderEntry*>> found;
  scene_.Box(static_cast<uint32_t>(layerMask), c - r, c + r, [&](ColliderEntry* e) {
    if (e->trigger && !triggers) return;
    btVector3 closest{0, 0, 0};
    const float d = ColliderGeometry::Distance(*e, c, radius, closest);
    // The box query also returns colliders near its corners. With radius 1, one whose closest
    // point is offset by (0.9, 0.9, 0) lies about 1.27 away and is dropped here, while one exactly
    // at the radius counts.
    if (d <= radius) found.emplace_back(d, e);
  });
  return SortedColliders(found);
}

std::vector<Collider*> SceneQueries::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask, bool triggers) const {
  const btVector3 c = ToBt(center);
  // Negative extents are mirrored and flat ones get a minimal thickness, so (-2, 0, 1) is queried
  // as (2, 0.0001, 1).
  const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                       std::max(std::fabs(halfExtents.z), 1e-4f));
  const btQuaternion rot = ToBt(orientation);
  btBoxShape box(half);
  btVector3 mn{0, 0, 0}, mx{0, 0, 0};
  box.getAabb(btTransform(rot, c), mn, mx);
  std::vector<std::pair<float, ColliderEntry*>> found;
  scene_.Box(static_cast<uint32_t>(layerMask), mn, mx, [&](ColliderEntry* e) {
    if (e->trigger && !triggers) return;
    if (!ColliderGeometry::OverlapBox(*e, c, half, rot)) return;
    btVector3 closest{0, 0, 0};
    // The exact box test has already decided the overlap; the distance from the box's centre
    // serves only as the sort key.
    found.emplace_back(ColliderGeometry::Distance(*e, c, Mathf::Infinity, closest), e);
  });
  return SortedColliders(found);
}

// Applies no layer or trigger filter, and leaves hit untouched when it returns false. The
// direction is used as given, so it must have unit length for hit.distance to be a world distance.
bool SceneQueries::ColliderRaycast(const ColliderEntry& e, const Ray& ray, float maxDistance, RaycastHit& hit) {
  if (!(maxDistance > 0.0f)) return false;
  const btVector3 from = ToBt(ray.origin), dir = ToBt(ray.direction);
  float t;
  btVector3 n{0, 0, 0};
  int tri;
  if (!ColliderGeometry::Ray(e, from, dir, std::min(maxDistance, kLargeDistance), t, n, tri)) return false;
  hit = MakeHit(e, from + dir * t, n, t, tri);
  return true;
}

// The search distance is infinite, so a point far away from the collider is handled like a near
// one.
Vector3 SceneQueries::ClosestPoint(const ColliderEntry& e, const Vector3& p) {
  btVector3 closest{0, 0, 0};
  ColliderGeometry::Distance(e, ToBt(p), Mathf::Infinity, closest);
  return FromBt(closest);
}

}  // namespace engine
