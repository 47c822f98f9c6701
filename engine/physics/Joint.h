#pragma once
#include <limits>

#include "engine/object/Behaviour.h"
#include "engine/physics/Rigidbody.h"

class btRigidBody;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;

// Base of the joints: ties the Rigidbody on this object to `connectedBody` (or to the world
// when that is empty), holding them in the pose they have when the joint is made. The joint is
// made at the next physics step once both bodies exist. A joint whose force or torque limit is
// exceeded breaks: the object gets SendMessage("OnJointBreak", force) and the joint is destroyed.
class Joint : public Behaviour {
  ENGINE_COMPONENT(Joint, Behaviour)

 public:
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  float breakForce = std::numeric_limits<float>::infinity();
  float breakTorque = std::numeric_limits<float>::infinity();
  bool enableCollision = false;  // whether the two bodies still collide with each other

  bool isConnected() const { return constraint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  // Makes the Bullet constraint between the bodies as they stand (b: the world's fixed body
  // when there is no connected body).
  virtual btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b) = 0;
  // After each step: a joint may correct what the solver left (projection).
  virtual void AfterStep(btRigidBody& /*a*/, btRigidBody& /*b*/) {}

 private:
  friend class JointSet;
  PhysicsWorld* world_ = nullptr;
  btTypedConstraint* constraint_ = nullptr;  // owned by the world
  const void* bodyA_ = nullptr;
  const void* bodyB_ = nullptr;
  bool warned_ = false;
};

}  // namespace engine
