#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

namespace Korvane {

// Keeps a fast thrown item from passing through thin colliders between two physics steps: when
// it moved farther than its own smallest half-size, a ray along that move puts it back just
// before the first solid collider it crossed.
class DontGoThroughThings : public engine::Behaviour {
  ENGINE_COMPONENT(DontGoThroughThings, engine::Behaviour)

 public:
  bool sendTriggerMessage = false;  // a designer setting; triggers on the way are passed either way
  engine::LayerMask layerMask = engine::LayerMask(~0);
  float skinWidth = 0.1f;
  float minimumExtent = 0.0f;
  float partialExtent = 0.0f;
  float sqrMinimumExtent = 0.0f;
  engine::Vector3 previousPosition;
  engine::Ref<engine::Rigidbody> myRigidbody;
  engine::Ref<engine::Collider> myCollider;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace Korvane
