#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Object.h"

namespace engine {

class Collider;
class OffMeshLink;
class Scene;

// What a navigation bake reads from the scenes: world-space triangles of the marked colliders
// with their areas, and the off-mesh links.
struct NavMeshSources {
  struct Link {
    Vector3 start, end;
    bool biDirectional = true;
    int area = 0;
    float cost = -1.0f;
    Ref<OffMeshLink> component;
  };
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices each
  std::vector<int> areas;       // one per triangle
  std::vector<Link> links;
  int colliderCount = 0;

  // Active NavigationStatic objects' enabled solid colliders, and active, enabled OffMeshLinks
  // with both ends set, in scene order.
  static NavMeshSources Collect(const std::vector<Scene*>& scenes);
  void AddCollider(const Collider& c, int area);
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

 private:
  int AddVertex(const Vector3& v);
  Vector3 Vertex(int i) const;
  void AddTriangle(int a, int b, int c, const Vector3& outward, int area);
};

}  // namespace engine
