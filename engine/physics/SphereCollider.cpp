/*
 * Registers the sphere's centre and radius for reflection, and builds its shape description from
 * their current values on each call.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(SphereCollider) { t.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius); }

ColliderShapeSpec SphereCollider::ShapeSpec() const {
  ColliderShapeSpec s;
  s.kind = ColliderShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace engine
