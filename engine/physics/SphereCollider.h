/*
 * Declares a collider component shaped as a sphere, with a radius of 0.5 by default.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider, Collider)

 public:
  Vector3 center;
  float radius = 0.5f;

  ColliderShapeSpec ShapeSpec() const override;
};

}  // namespace engine
