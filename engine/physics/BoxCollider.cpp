/*
 * Registers the box's two fields for reflection and copies them, without the object's scale, into
 * its shape spec.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(BoxCollider) { t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size); }

ColliderShapeSpec BoxCollider::ShapeSpec() const {
  ColliderShapeSpec s;
  s.kind = ColliderShapeKind::Box;
  s.center = center;
  s.size = size;
  return s;
}

}  // namespace engine
