#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Locks all six degrees of freedom between the two bodies: what sticks to what it hit.
class FixedJoint : public Joint {
  ENGINE_COMPONENT(FixedJoint, Joint)

 public:
  btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b) override;
};

}  // namespace engine
