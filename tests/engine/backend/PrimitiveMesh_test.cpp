#include <gtest/gtest.h>

#ifdef SHOOTER_HAS_DESKTOP
#include <cmath>

#include "engine/backend/desktop/PrimitiveMesh.h"

namespace {
using namespace engine;

// The renderer culls the back faces of closed meshes by their winding: one triangle turned the
// other way is a hole in a figure. Every face of every mesh, fine and coarse, turns as the
// cube's do (counter-clockwise seen from the front in this left-handed space: the cross product
// of its edges points against the normal).
TEST(PrimitiveMeshWinding, EveryTriangleOfEveryMeshTurnsAsItsNormalSays) {
  const PrimitiveType types[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                 PrimitiveType::Cube,   PrimitiveType::Plane,   PrimitiveType::Quad};
  for (PrimitiveType type : types)
    for (bool coarse : {false, true}) {
      const PrimitiveMesh m = PrimitiveMesh::Build(type, coarse);
      ASSERT_EQ(m.vertexCount() % 3, 0);
      int wrong = 0, faces = 0;
      for (int t = 0; t < m.vertexCount(); t += 3) {
        auto at = [&](int v, int k) { return m.vertices[static_cast<size_t>((t + v) * PrimitiveMesh::kFloatsPerVertex + k)]; };
        const Vector3 a{at(0, 0), at(0, 1), at(0, 2)}, b{at(1, 0), at(1, 1), at(1, 2)}, c{at(2, 0), at(2, 1), at(2, 2)};
        const Vector3 u = b - a, v = c - a;
        const Vector3 cross{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const float area = std::sqrt(cross.x * cross.x + cross.y * cross.y + cross.z * cross.z);
        if (area < 1e-6f) continue;  // a pole's sliver
        ++faces;
        float facing = 0;
        for (int k = 0; k < 3; ++k) facing += cross.x * at(k, 3) + cross.y * at(k, 4) + cross.z * at(k, 5);
        wrong += facing >= 0;
      }
      EXPECT_GT(faces, 0);
      EXPECT_EQ(wrong, 0) << "mesh " << static_cast<int>(type) << (coarse ? " coarse" : "") << ": " << wrong << " of "
                          << faces << " faces turn the other way";
    }
}

}  // namespace
#endif
