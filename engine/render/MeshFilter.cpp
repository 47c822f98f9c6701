/*
 * Registers the mesh field and gives each built-in mesh a fixed local box, centred on the origin
 * and stated in half extents.
 */
#include "engine/render/MeshFilter.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(MeshFilter) { t.Field("mesh", &MeshFilter::mesh); }

Bounds PrimitiveBounds(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
    case PrimitiveType::Cube: return {{}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: return {{}, {0.5f, 1.0f, 0.5f}};
    // Half of 10 m each way; the plane has no thickness.
    case PrimitiveType::Plane: return {{}, {5.0f, 0.0f, 5.0f}};
    case PrimitiveType::Quad: return {{}, {0.5f, 0.5f, 0.0f}};
  }
  return {};
}

}  // namespace engine
