#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Locks all six degrees of freedom between the two bodies: what sticks to what it hit. After
// each step the body is projected back onto the exact relative pose (distance and angle 0), so
// it does not trail a fast connected body.
class FixedJoint : public Joint {
  ENGINE_COMPONENT(FixedJoint, Joint)

 public:
  btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b) override;
  void AfterStep(btRigidBody& a, btRigidBody& b) override;

 private:
  // This body's centre-of-mass pose in the connected body's frame.
  Vector3 relativePosition_;
  Quaternion relativeRotation_;
};

}  // namespace engine
