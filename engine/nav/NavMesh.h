#pragma once
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

// Static queries on the current runtime's navigation mesh (baked from the scene, see
// NavMeshSurface). Areas: 0 Walkable, 1 Not Walkable (never on the mesh), 2 Jump, 3.. user
// areas; an area mask has bit i for area i.
class NavMesh {
 public:
  static constexpr int AllAreas = ~0;
  static constexpr int WalkableArea = 0;
  static constexpr int NotWalkableArea = 1;
  static constexpr int JumpArea = 2;

  static bool isBaked();
  // The point of the mesh nearest to sourcePosition within maxDistance.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  // A path between two points near the mesh; false when there is none (status PathInvalid).
  // A target off the mesh or out of reach gives a partial path to the nearest reachable point.
  static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path);
  // Walks a straight line along the mesh surface; true when an edge of the mesh stops it before
  // the target (hit is where, with the wall's normal), false when the target is reached.
  static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit, int areaMask);
  // The nearest edge of the mesh (a wall) to a point on the mesh.
  static bool FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask);
  static void SetAreaCost(int area, float cost);
  static float GetAreaCost(int area);
};

}  // namespace engine
