#pragma once
#include "engine/physics/PhysicsEntries.h"

namespace engine {

// Exact tests of one collider in its world pose: closed form for boxes, spheres and capsules,
// Bullet for meshes and hulls. Queries and the character controller build on these.
struct ColliderGeometry {
  // Builds the Bullet shape and the query primitive from the collider's fields and world scale.
  // Returns false (after logging) when the fields describe no usable shape.
  static bool BuildShape(ColliderEntry& e, bool forBody);
  // Pose of the shape's centre from the collider's transform (controllers stay upright).
  static btTransform ShapePose(const ColliderEntry& e);
  static void ComputeAabb(ColliderEntry& e);
  static float Volume(const ColliderEntry& e);

  // A ray from `from` along unit `dir`, t in [0, tMax]. Starting inside gives no hit.
  static bool Ray(const ColliderEntry& e, const btVector3& from, const btVector3& dir, float tMax, float& t,
                  btVector3& normal, int& triangle);
  // A sphere of radius r swept from `from` along unit `dir`; starting overlapped gives no hit.
  // `point` is where it touches the collider.
  static bool SphereCast(const ColliderEntry& e, const btVector3& from, const btVector3& dir, float r, float tMax,
                         float& t, btVector3& normal, btVector3& point);
  // Distance from p to the collider (0 inside) if it is at most maxDistance, else a larger value;
  // `closest` is the nearest point of the collider (p itself inside).
  static float Distance(const ColliderEntry& e, const btVector3& p, float maxDistance, btVector3& closest);
  static bool OverlapBox(const ColliderEntry& e, const btVector3& center, const btVector3& half,
                         const btQuaternion& rotation);

  // UprightDistance's answer for a capsule, when the caller has it already.
  struct Gap {
    float distance = 0.0f;
    btVector3 normal{0, 0, 0};
  };
  // Upright capsule (centre c, cap radius r, half segment h) moved by `motion`: the first
  // contact as a fraction of the motion, the collider's normal there and the contact point.
  // Starting inside counts as a contact at 0 when the motion goes further in. `start`, when
  // given, is UprightDistance(e, c, r, h) and is not measured again.
  static bool SweepUpright(const ColliderEntry& e, const btVector3& c, float r, float h, const btVector3& motion,
                           float& t, btVector3& normal, btVector3& point, const Gap* start = nullptr);
  // Signed distance between that capsule and the collider (negative when overlapping) with the
  // direction that separates them; `valid` is false when it could not be measured.
  static float UprightDistance(const ColliderEntry& e, const btVector3& c, float r, float h, btVector3& normal);
};

}  // namespace engine
