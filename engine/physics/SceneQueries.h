#pragma once
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/QueryScene.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The world's read-only queries over its per-layer trees (see Physics.h for the contract). The
// four casts share one walk; hits come nearest first, ties by collider id, so the order is the
// same every run. The world syncs itself before calling in.
class SceneQueries {
 public:
  // A ray (radius 0, not a sphere) or sphere swept along a unit direction.
  struct Cast {
    btVector3 from{0, 0, 0}, dir{0, 0, 0};
    float radius = 0.0f;
    bool sphere = false;
    float maxDistance = 0.0f;
    uint32_t layerMask = 0;
    bool triggers = true;
  };
  // False for input that can hit nothing (zero direction, no distance, negative radius).
  static bool MakeCast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, Cast& out);
  static bool MakeSphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                             int layerMask, Cast& out);

  explicit SceneQueries(const QueryScene& scene) : scene_(scene) {}

  bool Nearest(const Cast& c, RaycastHit* hit) const;
  std::vector<RaycastHit> All(const Cast& c) const;
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask, bool triggers) const;
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                    int layerMask, bool triggers) const;
  // One collider alone, at its current pose.
  static bool ColliderRaycast(const ColliderEntry& e, const Ray& ray, float maxDistance, RaycastHit& hit);
  static Vector3 ClosestPoint(const ColliderEntry& e, const Vector3& p);

 private:
  struct Found {
    ColliderEntry* entry = nullptr;
    float t = 0.0f;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    int triangle = -1;
  };
  template <class Take>
  void Walk(const Cast& c, Take&& take) const;

  const QueryScene& scene_;
};

}  // namespace engine
