#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(FixedJoint) {}

btTypedConstraint* FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b) {
  // Frames chosen so the bodies keep their present relative pose.
  const btTransform frameA = btTransform::getIdentity();
  const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform();
  return new btFixedConstraint(a, b, frameA, frameB);
}

}  // namespace engine
