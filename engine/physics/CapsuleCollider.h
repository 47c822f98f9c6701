#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (direction 0 x, 1 y, 2 z); height is end to end and never less
// than the diameter.
class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider, Collider)

 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ColliderShapeSpec ShapeSpec() const override;
};

}  // namespace engine
