#include "engine/physics/MeshCollider.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(MeshCollider) {
  t.Field("vertices", &MeshCollider::vertices)
      .Field("triangles", &MeshCollider::triangles)
      .Field("convex", &MeshCollider::convex);
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  ++meshVersion_;
}

ColliderShapeSpec MeshCollider::ShapeSpec() const {
  ColliderShapeSpec s;
  s.kind = ColliderShapeKind::Mesh;
  s.vertices = &vertices;
  s.triangles = &triangles;
  // Sizes are part of the version so edits made before the collider joins the world count.
  s.meshVersion = meshVersion_ * 2654435761u ^ static_cast<uint32_t>(vertices.size() * 31 + triangles.size());
  s.convex = convex;
  return s;
}

}  // namespace engine
