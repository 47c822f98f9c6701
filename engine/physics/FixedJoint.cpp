/*
 * Holds one body at the pose it had relative to another when the constraint was made.
 * CreateConstraint records that pose, and AfterStep, which depends on the record, puts the body
 * back on it once the solver has run.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(FixedJoint) {}

btTypedConstraint* FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b) {
  // Frames chosen so the bodies keep their present relative pose.
  const btTransform frameA = btTransform::getIdentity();
  // With b at x = 2 and a at x = 5, both unrotated, this frame's origin is (3, 0, 0).
  const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform();
  relativePosition_ = Vector3(frameB.getOrigin().x(), frameB.getOrigin().y(), frameB.getOrigin().z());
  const btQuaternion q = frameB.getRotation();
  relativeRotation_ = Quaternion(q.x(), q.y(), q.z(), q.w());
  return new btFixedConstraint(a, b, frameA, frameB);
}

void FixedJoint::AfterStep(btRigidBody& a, btRigidBody& b) {
  if (a.isStaticOrKinematicObject()) return;
  const btTransform rel(btQuaternion(relativeRotation_.x, relativeRotation_.y, relativeRotation_.z, relativeRotation_.w),
                        btVector3(relativePosition_.x, relativePosition_.y, relativePosition_.z));
  const btTransform target = b.getWorldTransform() * rel;
  a.setCenterOfMassTransform(target);
  // The speed includes what b's spin gives that point: turning at 2 rad/s with a perpendicular
  // offset of 3 adds 6.
  a.setLinearVelocity(b.getVelocityInLocalPoint(target.getOrigin() - b.getWorldTransform().getOrigin()));
  a.setAngularVelocity(b.getAngularVelocity());
}

}  // namespace engine
