#pragma once
#include <vector>

#include "engine/render/MeshFilter.h"

namespace engine {

// Triangle lists of the built-in meshes, in the sizes MeshFilter documents. Each vertex is
// position, normal and texture coordinate (v up), eight floats.
struct PrimitiveMesh {
  static constexpr int kFloatsPerVertex = 8;
  std::vector<float> vertices;
  int vertexCount() const { return static_cast<int>(vertices.size()) / kFloatsPerVertex; }

  // Coarse: fewer segments and rings on round shapes, for small, far or shadow-only drawing.
  static PrimitiveMesh Build(PrimitiveType type, bool coarse = false);
};

}  // namespace engine
