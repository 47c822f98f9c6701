#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// Closed-form ray tests and signed distances against the primitive shapes. Queries and the
// character controller use them for boxes, spheres and capsules (exact, and far cheaper than a
// general convex cast); everything else goes through Bullet.
//
// A ray is p + t * d with t in [0, tMax]; d need not be unit length. A hit gives the smallest t
// and the outward surface normal there. A ray that starts inside the shape does not hit it: test
// the signed distance first when that case matters.
struct PrimitiveCasts {
  static bool RaySphere(const Vector3& p, const Vector3& d, const Vector3& c, float r, float tMax, float& t,
                        Vector3& normal);
  // Capsule round the segment a-b.
  static bool RayCapsule(const Vector3& p, const Vector3& d, const Vector3& a, const Vector3& b, float r,
                         float tMax, float& t, Vector3& normal);
  // Axis-aligned box centred at the origin with the given half extents, grown by r (a rounded
  // box; r = 0 is the plain box). Work in the box's own frame.
  static bool RayRoundedBox(const Vector3& p, const Vector3& d, const Vector3& half, float r, float tMax, float& t,
                            Vector3& normal);

  // Signed distance from p to the shape surface (negative inside) and the outward direction of
  // the nearest surface.
  static float SphereDistance(const Vector3& p, const Vector3& c, float r, Vector3& normal);
  static float CapsuleDistance(const Vector3& p, const Vector3& a, const Vector3& b, float r, Vector3& normal);
  static float RoundedBoxDistance(const Vector3& p, const Vector3& half, float r, Vector3& normal);

  static Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
  static Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
};

}  // namespace engine
