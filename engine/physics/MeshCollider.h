#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh in the object's local space (three indices per triangle). Concave meshes are
// for static geometry; on a moving body the mesh is used as its convex hull (as with `convex`).
// Rays hit a concave mesh's front faces only: those whose corners run clockwise seen from the
// ray, i.e. whose (b - a) x (c - a) points back at it. Scene files give the arrays; code that
// changes them at run time calls SetMesh.
class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider, Collider)

 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  bool convex = false;

  void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
  ColliderShapeSpec ShapeSpec() const override;

 private:
  uint32_t meshVersion_ = 0;
};

}  // namespace engine
