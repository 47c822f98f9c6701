/*
 * Registers the capsule's fields and turns them into a shape spec.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(CapsuleCollider) {
  t.Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

ColliderShapeSpec CapsuleCollider::ShapeSpec() const {
  ColliderShapeSpec s;
  s.kind = ColliderShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  // An axis outside 0 to 2 falls back to y, so -1 and 3 both become 1.
  s.direction = direction < 0 || direction > 2 ? 1 : direction;
  return s;
}

}  // namespace engine
