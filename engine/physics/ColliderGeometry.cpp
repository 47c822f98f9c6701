/*
 * Builds the collision shape of one collider and answers ray, sweep, distance and overlap
 * questions about it. BuildShape and ShapePose turn the collider's fields, scale and transform
 * into the shape, sizes and pose that the queries read, so they must have run first, and again
 * when those inputs change. Spheres and capsules, and boxes in most queries, are answered with
 * PrimitiveCasts on a core point, segment or box grown by a radius. Meshes and tilted shapes that
 * this shortcut can't cover go to Bullet's closest-point and sweep routines. The character sweeps
 * use UprightDistance to settle an initial overlap before looking for a later contact.
 */
#include "engine/physics/ColliderGeometry.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PrimitiveCasts.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {

// Floor for box half sizes and for radii, so a size or scale of zero still leaves Bullet a shape
// with some volume. Mesh vertices are not adjusted by it.
constexpr float kMinExtent = 1e-4f;
// An axis counts as vertical when its unit vector's y exceeds this in magnitude, which is a tilt
// of less than about 0.8 degrees.
constexpr float kVertical = 0.9999f;

Vector3 V(const btVector3& v) { return FromBt(v); }
btVector3 B(const Vector3& v) { return ToBt(v); }

// Prefers the entry's own collision object and falls back to that of its body; the result is null
// when the entry has neither. Bullet's single-object queries take this pointer besides the shape
// and pose.
const btCollisionObject* BulletObject(const ColliderEntry& e) {
  if (e.object) return e.object.get();
  return e.body ? e.body->body.get() : nullptr;
}

// Signed distance between two convex shapes (negative when overlapping), with the normal on b
// pointing towards a and the nearest point of b.
float ConvexDistance(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
                     btVector3& normalOnB, btVector3& pointOnB) {
  // GJK finds the distance between separated shapes, and the EPA solver supplies the depth once
  // they overlap. Both work on state local to this call, so nothing carries over from one pair to
  // the next.
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(a, b, &simplex, &epa);
  btPointCollector out;
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = ta;
  in.m_transformB = tb;
  gjk.getClosestPoints(in, out, nullptr);
  // With no result the shapes count as very far apart, and normalOnB and pointOnB keep what the
  // caller put there, which is why callers initialise them.
  if (!out.m_hasResult) return BT_LARGE_FLOAT;
  normalOnB = out.m_normalOnBInWorld;
  pointOnB = out.m_pointInWorld;
  return out.m_distance;
}

// The triangles of a concave mesh near a world-space box, in world space.
template <class F>
void ForTriangles(const ColliderEntry& e, const btVector3& mn, const btVector3& mx, F&& f) {
  // Bullet reports triangles in the mesh's local space through a virtual call. This adapter moves
  // the corners to world space and passes them to the functor, so callers can use an identity
  // transform for the triangle.
  struct Cb : btTriangleCallback {
    const btTransform* pose;
    F* f;
    void processTriangle(btVector3* tri, int /*partId*/, int index) override {
      (*f)((*pose)(tri[0]), (*pose)(tri[1]), (*pose)(tri[2]), index);
    }
  } cb;
  cb.pose = &e.pose;
  cb.f = &f;
  // World box to a local box: the corners' extremes.
  btVector3 lmn(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), lmx(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
  const btTransform inv = e.pose.inverse();
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the corner: i = 5 is binary 101 and gives (mx.x, mn.y, mx.z).
    // All eight are needed because under rotation any of them can become a local extreme.
    btVector3 corner((i & 1) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(), (i & 4) ? mx.z() : mn.z());
    btVector3 l = inv(corner);
    lmn.setMin(l);
    lmx.setMax(l);
  }
  // The local box encloses the rotated world box, so it may also bring in triangles outside the
  // world box. Callers must still measure each triangle they receive.
  static_cast<const btConcaveShape*>(e.shape.get())->processAllTriangles(&cb, lmn, lmx);
}

// A mesh built as a hull is convex and can be passed to ConvexDistance whole. Only the triangle
// form has to go through ForTriangles.
bool IsConcave(const ColliderEntry& e) { return e.kind == ColliderShapeKind::Mesh && !e.hull; }

// Closest points of segments p1-q1 and p2-q2 (Ericson 5.1.9).
void ClosestSegmentSegment(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                           btVector3& c1, btVector3& c2) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
  float s, t;
  // Segments shorter than about 1e-6 are treated as points, which keeps the divisions by a and e
  // below away from zero.
  if (a <= 1e-12f && e <= 1e-12f) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= 1e-12f) {
    s = 0.0f;
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = d1.dot(r);
    if (e <= 1e-12f) {
      t = 0.0f;
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = d1.dot(d2);
      const float denom = a * e - b * b;
      // Parallel segments make denom vanish. Any s then serves as a start, so 0 is taken and t
      // follows from it.
      s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped to an end of the second segment, the earlier s no longer belongs to the
      // nearest pair, so it is solved again for that fixed end point.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Whether the centre swept from c by `motion` stays, seen from above, further than `reach` (and
// a clearance) from the vertical line through o. The exact tests, which would find no contact
// either, cost many times this. In a jam most neighbours rest a tenth of a millimetre apart
// (the controller's contact gap) and slide past or away from each other, or only fall onto the
// floor beside them, so the clearance must be well under that gap. The exact tests work on
// differences of these same points and lose about 1e-7 of the lengths involved to rounding; the
// clearance is 1e-5 of them, a hundred times more, so the answer never differs from theirs.
constexpr float kAxisClearance = 1e-5f;
bool SweptAxisClear(const btVector3& c, const btVector3& motion, const btVector3& o, float reach) {
  const float dx = o.x() - c.x(), dz = o.z() - c.z();
  const float mx = motion.x(), mz = motion.z();
  const float mm = mx * mx + mz * mz;
  // Fraction of the motion at which the centre passes closest to the line, seen from above.
  // Without horizontal motion it stays 0 and the start position alone decides.
  const float s = mm > 0.0f ? std::clamp((dx * mx + dz * mz) / mm, 0.0f, 1.0f) : 0.0f;
  const float ex = dx - s * mx, ez = dz - s * mz;
  const float scale = 1.0f + reach + std::fabs(dx) + std::fabs(dz) + std::fabs(mx) + std::fabs(mz);
  const float clear = reach + kAxisClearance * scale;
  // Compared as squares to save a root. With c at the origin, motion (1, 0, 0), o at (0.5, 0, 1)
  // and reach 0.9, s is 0.5, the nearest offset is (0, 1) and clear is 0.900044, so the path is
  // clear.
  return ex * ex + ez * ez > clear * clear;
}

// Returns the local axis, 0 to 2, that points up or down in the world, or -1 if the basis is
// tilted. The sign doesn't matter because boxes are symmetric about their centre.
int VerticalAxis(const btMatrix3x3& basis) {
  for (int k = 0; k < 3; ++k)
    if (std::fabs(basis.getColumn(k).y()) > kVertical) return k;
  return -1;
}

}  // namespace

// ---- building ----

btTransform ColliderGeometry::ShapePose(const ColliderEntry& e) {
  // The pose carries no scale, since BuildShape puts that into the shape's sizes. Mesh vertices
  // are relative to the transform's own origin, whereas the other kinds are placed at their centre
  // offset, which TransformPoint carries into the world.
  Transform* t = e.collider->transform();
  const Vector3 origin = e.spec.kind == ColliderShapeKind::Mesh ? t->position() : t->TransformPoint(e.spec.center);
  btTransform pose;
  pose.setOrigin(B(origin));
  pose.setRotation(e.controller ? btQuaternion::getIdentity() : ToBt(t->rotation()));
  return pose;
}

// Needs e.spec, e.scale, e.collider and, for a character, e.controller to be filled in. On failure
// e.shape is left null, so the entry must not reach ComputeAabb or the queries.
bool ColliderGeometry::BuildShape(ColliderEntry& e, bool forBody) {
  const ColliderShapeSpec& s = e.spec;
  const Vector3 sc{std::fabs(e.scale.x), std::fabs(e.scale.y), std::fabs(e.scale.z)};
  // The old shape goes before the index array because a triangle mesh shape keeps a pointer to
  // that array. The vertex and index buffers are only refilled further down, after both users are
  // gone.
  e.shape.reset();
  e.meshArray.reset();
  e.hull = false;
  e.kind = s.kind;
  const std::string& owner = e.collider->gameObject()->name;
  switch (s.kind) {
    case ColliderShapeKind::Box: {
      btVector3 h(std::max(std::fabs(s.size.x) * sc.x * 0.5f, kMinExtent),
                  std::max(std::fabs(s.size.y) * sc.y * 0.5f, kMinExtent),
                  std::max(std::fabs(s.size.z) * sc.z * 0.5f, kMinExtent));
      auto box = std::make_unique<btBoxShape>(h);
      // The margin sits inside the box; keep it small next to thin boxes.
      box->setMargin(std::min(0.04f, 0.2f * std::min({h.x(), h.y(), h.z()})));
      e.half = h;
      e.shape = std::move(box);
      break;
    }
    case ColliderShapeKind::Sphere: {
      // A sphere can't be stretched into an ellipsoid, so the largest of the three scales sets its
      // radius.
      e.radius = std::max(std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z}), kMinExtent);
      e.shape = std::make_unique<btSphereShape>(e.radius);
      break;
    }
    case ColliderShapeKind::Capsule: {
      const int axis = s.direction;
      // The two axes across the capsule. For direction 1 they are 2 and 0, so z and x scale the
      // radius while y scales the height.
      const int u = (axis + 1) % 3, w = (axis + 2) % 3;
      e.axis = axis;
      e.radius = std::max(std::fabs(s.radius) * std::max(sc[u], sc[w]), kMinExtent);
      // The height includes both caps and can't be less than the two radii. Radius 0.5 and height
      // 2 give halfHeight 0.5; height 0.6 is raised to 1, so halfHeight is 0 and the capsule
      // becomes a sphere.
      const float full = std::max(std::fabs(s.height) * sc[axis], 2.0f * e.radius);
      e.halfHeight = 0.5f * full - e.radius;
      if (axis == 0)
        e.shape = std::make_unique<btCapsuleShapeX>(e.radius, 2.0f * e.halfHeight);
      else if (axis == 2)
        e.shape = std::make_unique<btCapsuleShapeZ>(e.radius, 2.0f * e.halfHeight);
      else
        e.shape = std::make_unique<btCapsuleShape>(e.radius, 2.0f * e.halfHeight);
      break;
    }
    case ColliderShapeKind::Mesh: {
      const auto& verts = *s.vertices;
      const auto& tris = *s.triangles;
      if (verts.size() < 3 || tris.size() < 3 || tris.size() % 3 != 0) {
        Log::Error("MeshCollider on \"" + owner + "\": needs at least one triangle (3 indices each), has " +
                   std::to_string(verts.size()) + " vertices and " + std::to_string(tris.size()) +
                   " indices; it stays out of physics");
        return false;
      }
      // Each index is checked here because Bullet reads the vertex buffer through them without a
      // range check of its own.
      for (int i : tris)
        if (i < 0 || static_cast<size_t>(i) >= verts.size()) {
          Log::Error("MeshCollider on \"" + owner + "\": triangle index " + std::to_string(i) +
                     " is out of range; it stays out of physics");
          return false;
        }
      e.meshVertices.clear();
      for (const Vector3& v : verts) {
        // The signed scale is baked into the vertices, so a negative scale mirrors the mesh. The
        // other kinds use its absolute value.
        e.meshVertices.push_back(v.x * e.scale.x);
        e.meshVertices.push_back(v.y * e.scale.y);
        e.meshVertices.push_back(v.z * e.scale.z);
      }
      if (forBody || s.convex) {
        if (forBody && !s.convex)
          Log::Warning("MeshCollider on \"" + owner + "\": a concave mesh on a moving body acts as its convex hull");
        auto hull = std::make_unique<btConvexHullShape>(e.meshVertices.data(), static_cast<int>(verts.size()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        // Without a margin the hull's surface runs through its vertices, and measured distances
        // are not shortened by a rounded skin.
        hull->setMargin(0.0f);
        e.hull = true;
        e.shape = std::move(hull);
      } else {
        // Bullet's index array refers to these buffers instead of copying them. meshIndices and
        // meshVertices must therefore stay unchanged and in place for as long as the shape exists.
        e.meshIndices = tris;
        e.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(tris.size() / 3), e.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(verts.size()), e.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true);
      }
      break;
    }
  }
  // This runs after the switch and overrides what it built, so every later query sees a controller
  // as a capsule along y, whatever its spec's kind.
  if (e.controller) {
    // Upright whatever the transform: radius from the horizontal scale, height from the vertical.
    const CharacterController* cc = e.controller;
    e.kind = ColliderShapeKind::Capsule;
    e.axis = 1;
    e.radius = std::max(std::fabs(cc->radius) * std::max(sc.x, sc.z), kMinExtent);
    const float full = std::max(std::fabs(cc->height) * sc.y, 2.0f * e.radius);
    e.halfHeight = 0.5f * full - e.radius;
    e.shape = std::make_unique<btCapsuleShape>(e.radius, 2.0f * e.halfHeight);
  }
  return true;
}

// Depends on both the shape and e.pose, so it must run again after either changes. Distance relies
// on the stored box when asked for an unlimited search of a triangle mesh.
void ColliderGeometry::ComputeAabb(ColliderEntry& e) { e.shape->getAabb(e.pose, e.aabbMin, e.aabbMax); }

float ColliderGeometry::Volume(const ColliderEntry& e) {
  switch (e.kind) {
    // The stored sizes are halves, so the product is multiplied by 2 three times. Half sizes of
    // 0.5 give a volume of 1.
    case ColliderShapeKind::Box: return 8.0f * e.half.x() * e.half.y() * e.half.z();
    case ColliderShapeKind::Sphere: return 4.18879f * e.radius * e.radius * e.radius;
    case ColliderShapeKind::Capsule:
      // A cylinder of length 2 * halfHeight plus the two caps, which together make one full
      // sphere.
      return Mathf::PI * e.radius * e.radius * 2.0f * e.halfHeight + 4.18879f * e.radius * e.radius * e.radius;
    case ColliderShapeKind::Mesh: {
      // A mesh is given the volume of its local bounding box, which is at least that of its hull.
      // The floor keeps a flat mesh from yielding zero.
      btVector3 mn{0, 0, 0}, mx{0, 0, 0};
      e.shape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 d = mx - mn;
      return std::max(d.x() * d.y() * d.z(), 1e-9f);
    }
  }
  return 1.0f;
}

// ---- rays and sphere casts ----

bool ColliderGeometry::Ray(const ColliderEntry& e, const btVector3& from, const btVector3& dir, float tMax, float& t,
                           btVector3& normal, int& triangle) {
  triangle = -1;
  Vector3 n;
  switch (e.kind) {
    case ColliderShapeKind::Sphere:
      if (!PrimitiveCasts::RaySphere(V(from), V(dir), V(e.pose.getOrigin()), e.radius, tMax, t, n)) return false;
      normal = B(n);
      return true;
    case ColliderShapeKind::Capsule: {
      // Half of the core segment. The capsule is all points within e.radius of the segment from
      // centre - ax to centre + ax.
      const btVector3 ax = e.CapsuleAxis() * e.halfHeight;
      if (!PrimitiveCasts::RayCapsule(V(from), V(dir), V(e.pose.getOrigin() - ax), V(e.pose.getOrigin() + ax),
                                      e.radius, tMax, t, n))
        return false;
      normal = B(n);
      return true;
    }
    case ColliderShapeKind::Box: {
      const btMatrix3x3& R = e.pose.getBasis();
      // Multiplying a vector by R from the left applies the transpose, which takes world
      // directions into the box's frame. Rotation keeps lengths, so t needs no conversion and only
      // the normal is turned back.
      const btVector3 p = (from - e.pose.getOrigin()) * R;
      const btVector3 d = dir * R;
      if (!PrimitiveCasts::RayRoundedBox(V(p), V(d), V(e.half), 0.0f, tMax, t, n)) return false;
      normal = R * B(n);
      return true;
    }
    case ColliderShapeKind::Mesh: {
      // Mesh rays are tested as a segment with a fixed end, so tMax has to be finite here.
      const btVector3 to = from + dir * tMax;
      if (e.hull) {
        btVector3 closest{0, 0, 0};
        if (Distance(e, from, 0.0f, closest) <= 0.0f) return false;  // starts inside
        btTransform tf = btTransform::getIdentity(), tt = btTransform::getIdentity();
        tf.setOrigin(from);
        tt.setOrigin(to);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        btCollisionWorld::rayTestSingle(tf, tt, const_cast<btCollisionObject*>(BulletObject(e)), e.shape.get(),
                                        e.pose, cb);
        if (!cb.hasHit()) return false;
        // Bullet reports a fraction of the segment, while callers expect a distance along the unit
        // direction: fraction 0.25 with tMax 8 gives t = 2.
        t = cb.m_closestHitFraction * tMax;
        normal = cb.m_hitNormalWorld.normalized();
        return true;
      }
      struct Cb : btTriangleRaycastCallback {
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        // Hit fractions lie between 0 and 1, so a value still above 1 after the raycast means that
        // no triangle was reported.
        float best = 2.0f;
        btVector3 n{0, 0, 0};
        int tri = -1;
        btScalar reportHit(const btVector3& hitNormalLocal, btScalar fraction, int, int index) override {
          if (fraction < best) {
            best = fraction;
            n = hitNormalLocal;
            tri = index;
          }
          // Returning the fraction lets Bullet shorten the ray and skip triangles beyond this hit.
          return fraction;
        }
      };
      const btTransform inv = e.pose.inverse();
      // The ray is moved into the mesh's space, where the triangles are stored. Back faces are
      // filtered out, so a ray that meets a triangle from behind passes through it.
      Cb cb(inv(from), inv(to), btTriangleRaycastCallback::kF_FilterBackfaces);
      static_cast<btBvhTriangleMeshShape*>(e.shape.get())->performRaycast(&cb, cb.m_from, cb.m_to);
      if (cb.best > 1.0f) return false;
      t = cb.best * tMax;
      normal = (e.pose.getBasis() * cb.n).normalized();
      triangle = cb.tri;
      return true;
    }
  }
  return false;
}

bool ColliderGeometry::SphereCast(const ColliderEntry& e, const btVector3& from, const btVector3& dir, float r,
                                  float tMax, float& t, btVector3& normal, btVector3& point) {
  Vector3 n;
  switch (e.kind) {
    case ColliderShapeKind::Sphere: {
      const btVector3 c = e.pose.getOrigin();
      // Sweeping a sphere against a sphere equals a ray against one whose radius is the sum. With
      // radii 1 and r = 0.5 the centre stops 1.5 from c, and the contact point lies 1 from c along
      // the normal.
      if (!PrimitiveCasts::RaySphere(V(from), V(dir), V(c), e.radius + r, tMax, t, n)) return false;
      normal = B(n);
      point = c + normal * e.radius;
      return true;
    }
    case ColliderShapeKind::Capsule: {
      const btVector3 ax = e.CapsuleAxis() * e.halfHeight;
      const Vector3 a = V(e.pose.getOrigin() - ax), b = V(e.pose.getOrigin() + ax);
      if (!PrimitiveCasts::RayCapsule(V(from), V(dir), a, b, e.radius + r, tMax, t, n)) return false;
      normal = B(n);
      // The nearest core point to the stopped centre, moved out by the collider's own radius, lies
      // on its surface rather than on the grown one.
      point = B(PrimitiveCasts::ClosestOnSegment(V(from + dir * t), a, b)) + normal * e.radius;
      return true;
    }
    case ColliderShapeKind::Box: {
      const btMatrix3x3& R = e.pose.getBasis();
      const btVector3 p = (from - e.pose.getOrigin()) * R;
      const btVector3 d = dir * R;
      if (!PrimitiveCasts::RayRoundedBox(V(p), V(d), V(e.half), r, tMax, t, n)) return false;
      normal = R * B(n);
      // Clamping the stopped centre to the box in local space gives the point of the box nearest
      // to it, which is where the sphere touches.
      btVector3 q = p + d * t;
      q.setMax(-e.half);
      q.setMin(e.half);
      point = e.pose(q);
      return true;
    }
    case ColliderShapeKind::Mesh: {
      btVector3 closest{0, 0, 0};
      // Bullet's sweep isn't used to decide an initial overlap. Distance is measured first with r
      // as its search limit, and merely touching already counts as overlapping.
      if (Distance(e, from, r, closest) <= r) return false;  // starts overlapping
      btSphereShape sphere(r);
      btTransform tf = btTransform::getIdentity(), tt = btTransform::getIdentity();
      tf.setOrigin(from);
      tt.setOrigin(from + dir * tMax);
      btCollisionWorld::ClosestConvexResultCallback cb(tf.getOrigin(), tt.getOrigin());
      btCollisionWorld::objectQuerySingle(&sphere, tf, tt, const_cast<btCollisionObject*>(BulletObject(e)),
                                          e.shape.get(), e.pose, cb, 0.0f);
      if (!cb.hasHit()) return false;
      t = cb.m_closestHitFraction * tMax;
      normal = cb.m_hitNormalWorld.normalized();
      point = cb.m_hitPointWorld;
      return true;
    }
  }
  return false;
}

// ---- distances and overlaps ----

float ColliderGeometry::Distance(const ColliderEntry& e, const btVector3& p, float maxDistance, btVector3& closest) {
  Vector3 n;
  switch (e.kind) {
    case ColliderShapeKind::Sphere: {
      const float d = PrimitiveCasts::SphereDistance(V(p), V(e.pose.getOrigin()), e.radius, n);
      // The normal points from the surface to p, so stepping back along it by d lands on the
      // surface. Inside, p itself is returned and the negative depth becomes 0.
      closest = d <= 0.0f ? p : p - B(n) * d;
      return std::max(d, 0.0f);
    }
    case ColliderShapeKind::Capsule: {
      const btVector3 ax = e.CapsuleAxis() * e.halfHeight;
      const float d = PrimitiveCasts::CapsuleDistance(V(p), V(e.pose.getOrigin() - ax), V(e.pose.getOrigin() + ax),
                                                      e.radius, n);
      closest = d <= 0.0f ? p : p - B(n) * d;
      return std::max(d, 0.0f);
    }
    case ColliderShapeKind::Box: {
      btVector3 l = e.pose.invXform(p);
      // Clamping each local coordinate to the half sizes leaves an inside point unchanged, so the
      // distance comes out as 0 without a separate test.
      btVector3 q = l;
      q.setMax(-e.half);
      q.setMin(e.half);
      closest = e.pose(q);
      return (l - q).length();
    }
    case ColliderShapeKind::Mesh: {
      if (e.hull) {
        // A sphere of radius zero stands for the point, which lets the convex pair test measure it
        // against the hull.
        btSphereShape point(0.0f);
        btTransform tp = btTransform::getIdentity();
        tp.setOrigin(p);
        btVector3 normalOnB{0, 0, 0}, onB{0, 0, 0};
        const float d = ConvexDistance(&point, tp, static_cast<const btConvexShape*>(e.shape.get()), e.pose,
                                       normalOnB, onB);
        closest = d <= 0.0f ? p : onB;
        return std::max(d, 0.0f);
      }
      float best = BT_LARGE_FLOAT;
      // The search box reaches slightly past maxDistance so that rounding can't drop a triangle at
      // exactly that distance. If no triangle is found, the result is BT_LARGE_FLOAT and closest
      // is not written.
      const float reach = std::isfinite(maxDistance) ? maxDistance + 1e-3f : BT_LARGE_FLOAT;
      btVector3 mn = p - btVector3(reach, reach, reach), mx = p + btVector3(reach, reach, reach);
      if (!std::isfinite(maxDistance)) {
        mn = e.aabbMin;
        mx = e.aabbMax;
      }
      ForTriangles(e, mn, mx, [&](const btVector3& a, const btVector3& b, const btVector3& c, int) {
        const btVector3 q = B(PrimitiveCasts::ClosestOnTriangle(V(p), V(a), V(b), V(c)));
        const float d = (q - p).length();
        if (d < best) {
          best = d;
          closest = q;
        }
      });
      return best;
    }
  }
  return BT_LARGE_FLOAT;
}

bool ColliderGeometry::OverlapBox(const ColliderEntry& e, const btVector3& center, const btVector3& half,
                                  const btQuaternion& rotation) {
  btBoxShape box(half);
  box.setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
  const btTransform tb(rotation, center);
  btVector3 n{0, 0, 0}, pt{0, 0, 0};
  if (!IsConcave(e))
    return ConvexDistance(&box, tb, static_cast<const btConvexShape*>(e.shape.get()), e.pose, n, pt) <= 0.0f;
  btVector3 mn{0, 0, 0}, mx{0, 0, 0};
  box.getAabb(tb, mn, mx);
  bool hit = false;
  ForTriangles(e, mn, mx, [&](const btVector3& a, const btVector3& b, const btVector3& c, int) {
    // The traversal can't be stopped from here, so after the first hit the remaining triangles are
    // skipped cheaply.
    if (hit) return;
    btTriangleShape tri(a, b, c);
    tri.setMargin(0.0f);
    hit = ConvexDistance(&box, tb, &tri, btTransform::getIdentity(), n, pt) <= 0.0f;
  });
  return hit;
}

// ---- the character controller's sweeps ----

float ColliderGeometry::UprightDistance(const ColliderEntry& e, const btVector3& c, float r, float h,
                                        btVector3& normal) {
  const btVector3 up(0, 1, 0);
  const btVector3 a = c - up * h, b = c + up * h;
  switch (e.kind) {
    case ColliderShapeKind::Sphere: {
      const btVector3 s = e.pose.getOrigin();
      const btVector3 q = B(PrimitiveCasts::ClosestOnSegment(V(s), V(a), V(b)));
      const btVector3 v = q - s;
      const float len = v.length();
      // When the core lines meet there is no direction between them to normalise, so up is used as
      // the way out.
      normal = len > 1e-9f ? v / len : up;
      return len - r - e.radius;
    }
    case ColliderShapeKind::Capsule: {
      const btVector3 ax = e.CapsuleAxis() * e.halfHeight;
      btVector3 c1{0, 0, 0}, c2{0, 0, 0};
      ClosestSegmentSegment(a, b, e.pose.getOrigin() - ax, e.pose.getOrigin() + ax, c1, c2);
      const btVector3 v = c1 - c2;
      const float len = v.length();
      normal = len > 1e-9f ? v / len : up;
      return len - r - e.radius;
    }
    case ColliderShapeKind::Box: {
      const btMatrix3x3& R = e.pose.getBasis();
      const int k = VerticalAxis(R);
      if (k < 0) break;
      btVector3 half = e.half;
      // An upright segment against an upright box equals the point c against the box made taller
      // by h at each end. A tilted box has no such shortcut and leaves the switch for the Bullet
      // test.
      half[k] += h;
      Vector3 n;
      const float d = PrimitiveCasts::RoundedBoxDistance(V((c - e.pose.getOrigin()) * R), V(half), r, n);
      normal = R * B(n);
      return d;
    }
    case ColliderShapeKind::Mesh: break;
  }
  btCapsuleShape capsule(r, 2.0f * h);
  btTransform tc = btTransform::getIdentity();
  tc.setOrigin(c);
  btVector3 pt{0, 0, 0};
  if (!IsConcave(e))
    return ConvexDistance(&capsule, tc, static_cast<const btConvexShape*>(e.shape.get()), e.pose, normal, pt);
  float best = BT_LARGE_FLOAT;
  btVector3 mn{0, 0, 0}, mx{0, 0, 0};
  capsule.getAabb(tc, mn, mx);
  // The search box is widened by r, so every triangle within r of the capsule is considered.
  // Beyond that the result may be BT_LARGE_FLOAT, with normal left as the caller set it.
  mn -= btVector3(r, r, r);
  mx += btVector3(r, r, r);
  ForTriangles(e, mn, mx, [&](const btVector3& t0, const btVector3& t1, const btVector3& t2, int) {
    btTriangleShape tri(t0, t1, t2);
    tri.setMargin(0.0f);
    btVector3 n{0, 0, 0}, p{0, 0, 0};
    const float d = ConvexDistance(&capsule, tc, &tri, btTransform::getIdentity(), n, p);
    if (d < best) {
      best = d;
      normal = n;
    }
  });
  return best;
}

// The outputs count only when the result is true, because some paths write them before rejecting
// the contact.
bool ColliderGeometry::SweepUpright(const ColliderEntry& e, const btVector3& c, float r, float h,
                                    const btVector3& motion, float& t, btVector3& normal, btVector3& point,
                                    const Gap* start) {
  const btVector3 up(0, 1, 0);
  Vector3 n;
  auto startDistance = [&](btVector3& n0) {
    if (!start) return UprightDistance(e, c, r, h, n0);
    n0 = start->normal;
    return start->distance;
  };
  switch (e.kind) {
    case ColliderShapeKind::Sphere: {
      // The capsule's centre against the sphere grown into a vertical capsule.
      const btVector3 s = e.pose.getOrigin();
      btVector3 n0{0, 0, 0};
      if (startDistance(n0) < 0.0f) {
        // An overlapping capsule may still move outwards or sideways. Treating that as a hit at 0
        // would trap it inside the collider.
        if (motion.dot(n0) >= 0.0f) return false;
        t = 0.0f;
        normal = n0;
        point = s + n0 * e.radius;
        return true;
      }
      // The ray direction is the whole unnormalised motion and its limit is 1, so t comes back
      // directly as a fraction of the motion.
      if (!PrimitiveCasts::RayCapsule(V(c), V(motion), V(s - up * h), V(s + up * h), r + e.radius, 1.0f, t, n))
        return false;
      normal = B(n);
      point = s + normal * e.radius;
      return motion.dot(normal) < 0.0f;
    }
    case ColliderShapeKind::Capsule: {
      const btVector3 axis = e.CapsuleAxis();
      if (std::fabs(axis.y()) < kVertical) break;
      const btVector3 o = e.pose.getOrigin();
      // Two upright segments reduce to a point against one segment of their summed half lengths: 1
      // and 0.5 give 1.5 above and below o.
      const float reach = e.halfHeight + h;
      // A slightly tilted axis leans this far out at its ends.
      const float lean = e.halfHeight * std::sqrt(std::max(0.0f, 1.0f - axis.y() * axis.y()));
      // This comes before any distance measurement because it is far cheaper. It looks only at the
      // horizontal distance, so a capsule passing directly overhead goes on to the exact test.
      if (SweptAxisClear(c, motion, o, r + e.radius + lean)) return false;
      btVector3 n0{0, 0, 0};
      if (startDistance(n0) < 0.0f) {
        if (motion.dot(n0) >= 0.0f) return false;
        t = 0.0f;
        normal = n0;
      } else {
        if (!PrimitiveCasts::RayCapsule(V(c), V(motion), V(o - up * reach), V(o + up * reach), r + e.radius, 1.0f, t,
                                        n))
          return false;
        normal = B(n);
        if (motion.dot(normal) >= 0.0f) return false;
      }
      const btVector3 at = c + motion * t;
      // The contact height is that of the moving centre, kept within the collider's own core
      // segment so that the point stays on its surface.
      const float y = std::clamp(at.y(), o.y() - e.halfHeight, o.y() + e.halfHeight);
      point = btVector3(o.x(), y, o.z()) + normal * e.radius;
      return true;
    }
    case ColliderShapeKind::Box: {
      const btMatrix3x3& R = e.pose.getBasis();
      const int k = VerticalAxis(R);
      if (k < 0) break;
      btVector3 half = e.half;
      half[k] += h;
      const btVector3 p = (c - e.pose.getOrigin()) * R;
      const btVector3 d = motion * R;
      // UprightDistance of a box is this same distance, its normal turned by R.
      Vector3 n0;
      const float d0 = start ? start->distance : PrimitiveCasts::RoundedBoxDistance(V(p), V(half), r, n0);
      if (d0 < 0.0f) {
        normal = start ? start->normal : R * B(n0);
        if (motion.dot(normal) >= 0.0f) return false;
        t = 0.0f;
      } else {
        if (!PrimitiveCasts::RayRoundedBox(V(p), V(d), V(half), r, 1.0f, t, n)) return false;
        normal = R * B(n);
        if (motion.dot(normal) >= 0.0f) return false;
      }
      btVector3 q = p + d * t;
      // The clamp uses the real half sizes, not those grown by h, so the contact point belongs to
      // the collider itself.
      q.setMax(-e.half);
      q.setMin(e.half);
      point = e.pose(q);
      return true;
    }
    case ColliderShapeKind::Mesh: break;
  }
  // General case: a Bullet convex sweep of the capsule against the collider.
  btVector3 n0{0, 0, 0};
  if (startDistance(n0) < 0.0f) {
    if (motion.dot(n0) >= 0.0f) return false;
    t = 0.0f;
    normal = n0;
    point = c - n0 * r;
    return true;
  }
  // Keeps the earliest hit that opposes the motion. A rejected hit returns the old fraction, so
  // Bullet goes on looking as far as before and can still find a facing surface further along.
  struct Cb : btCollisionWorld::ConvexResultCallback {
    btVector3 motion{0, 0, 0}, n{0, 0, 0}, p{0, 0, 0};
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      // Bullet may give the normal in the hit object's space, so it is rotated to world space
      // before being compared with the world-space motion.
      btVector3 nw = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (nw.dot(motion) >= 0.0f) return m_closestHitFraction;  // grazing or leaving
      if (r.m_hitFraction < m_closestHitFraction) {
        m_closestHitFraction = r.m_hitFraction;
        n = nw;
        p = r.m_hitPointLocal;
        hit = true;
      }
      return m_closestHitFraction;
    }
  } cb;
  cb.motion = motion;
  // Bullet's capsule takes the distance between its cap centres, which is twice the half segment
  // h.
  btCapsuleShape capsule(r, 2.0f * h);
  btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
  from.setOrigin(c);
  to.setOrigin(c + motion);
  btCollisionWorld::objectQuerySingle(&capsule, from, to, const_cast<btCollisionObject*>(BulletObject(e)),
                                      e.shape.get(), e.pose, cb, 0.0f);
  if (!cb.hit) return false;
  t = cb.m_closestHitFraction;
  normal = cb.n.normalized();
  point = cb.p;
  return true;
}

}  // namespace engine
