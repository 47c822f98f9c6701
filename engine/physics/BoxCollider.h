/*
 * Describes a box in its object's local space, a unit cube by default.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider, Collider)

 public:
  Vector3 center;
  Vector3 size{1, 1, 1};

  ColliderShapeSpec ShapeSpec() const override;
};

}  // namespace engine
