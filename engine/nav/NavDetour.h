#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

// What the mesh queries (NavMesh) and the agents (NavMeshAgent) share about Detour: one set of
// limits, so a path the one finds the other can hold, and the conversions to Detour's float triples.
namespace engine::navdetour {

// Polygons in one path query, and corners in one straight path.
inline constexpr int kMaxPath = 256;
// How close (across the ground) a path's end must come to the destination for the path to count
// as complete rather than partial.
inline constexpr float kReachTolerance = 0.1f;

inline void ToF(const Vector3& v, float* f) {
  f[0] = v.x;
  f[1] = v.y;
  f[2] = v.z;
}
inline Vector3 FromF(const float* f) { return Vector3(f[0], f[1], f[2]); }
// Distance across the ground (x and z).
inline float Horizontal(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace engine::navdetour
