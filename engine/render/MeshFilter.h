#pragma once
#include "engine/reflect/FieldTraits.h"
#include "engine/math/Ray.h"
#include "engine/object/Component.h"

namespace engine {

// The built-in meshes the renderers draw. Sizes: cube 1 m, sphere 1 m across, capsule and
// cylinder 1 m across and 2 m tall, plane 10 m x 10 m facing up, quad 1 m x 1 m facing -z.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

Bounds PrimitiveBounds(PrimitiveType type);  // in the mesh's own space

// Which mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter, Component)

 public:
  PrimitiveType mesh = PrimitiveType::Cube;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PrimitiveType, {"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2}, {"Cube", 3}, {"Plane", 4},
                  {"Quad", 5})
