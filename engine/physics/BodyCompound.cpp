/*
 * Refits an existing Bullet body to its entry, replacing the compound but keeping the btRigidBody.
 * Part poses are taken relative to the object, then shifted so that the compound's origin is the
 * centre of mass, which is where Bullet keeps a body's origin. Mass, flags and motion settings
 * follow, and the world transform is set last because it needs the new centre.
 */
#include "engine/physics/BodyCompound.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/ColliderGeometry.h"

namespace engine {

// Keeps the velocity.
bool BodyCompound::Rebuild(BodyEntry& b, const btTransform& objPose, const btVector3& gravity) {
  btRigidBody& body = *b.body;
  const btTransform invObj = objPose.inverse();
  // Centre of mass: the volume centre of the solid parts.
  btVector3 com{0, 0, 0};
  float volume = 0.0f;
  std::vector<btTransform> rel;
  for (ColliderEntry* e : b.solids) {
    rel.push_back(invObj * ColliderGeometry::ShapePose(*e));
    const float v = ColliderGeometry::Volume(*e);
    com += rel.back().getOrigin() * v;
    volume += v;
  }
  const btVector3 oldCom = b.comLocal;
  // Volume-weighted mean: volumes 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3. Without any volume
  // the object's origin serves.
  b.comLocal = volume > 0.0f ? com / volume : btVector3(0, 0, 0);
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  b.ignoreCount = 0;
  for (size_t i = 0; i < b.solids.size(); ++i) {
    btTransform local = rel[i];
    local.setOrigin(local.getOrigin() - b.comLocal);
    b.compound->addChildShape(local, b.solids[i]->shape.get());
    b.solids[i]->childIndex = static_cast<int>(i);
    b.solids[i]->dynamic = !b.kinematic;
    b.solids[i]->detect = b.detectCollisions;  // not b.detect: that is from before this rebuild
    b.ignoreCount += b.solids[i]->ignoreCount;
  }
  // The assignment above freed the previous compound, so the body must be pointed at the new one
  // before anything reads its shape.
  body.setCollisionShape(b.compound.get());

  btVector3 inertia{0, 0, 0};
  if (!b.kinematic) {
    // Bullet takes a compound's inertia from its bounding box, so a single unrotated part uses its
    // own shape's formula instead.
    if (b.solids.size() == 1 && rel[0].getBasis() == btMatrix3x3::getIdentity())
      b.solids[0]->shape->calculateLocalInertia(b.mass, inertia);
    else if (!b.solids.empty())
      b.compound->calculateLocalInertia(b.mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * b.mass);
  }
  b.localInertia = inertia;
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // A zero mass makes setMassProps raise the static flag; writing back the flags read earlier
    // clears it, leaving the body kinematic.
    body.setCollisionFlags(flags);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setMassProps(b.mass, inertia);
    body.setCollisionFlags(flags);
    // Forced, because the plain setter won't leave DISABLE_DEACTIVATION, which a formerly
    // kinematic body still has.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  // Without this flag, adding the body to the world would overwrite the gravity set here.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(b.useGravity ? gravity : btVector3(0, 0, 0));
  body.setDamping(0.0f, 0.0f);
  auto freeze = [&](RigidbodyConstraints f) { return HasFlag(b.constraints, f) ? 0.0f : 1.0f; };
  body.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                 freeze(RigidbodyConstraints::FreezePositionY),
                                 freeze(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                  freeze(RigidbodyConstraints::FreezeRotationY),
                                  freeze(RigidbodyConstraints::FreezeRotationZ)));
  // A body has one friction and one restitution, so the first solid's material stands for all
  // parts.
  if (!b.solids.empty()) {
    const PhysicMaterial& m = b.solids[0]->material;
    body.setFriction(m.dynamicFriction);
    body.setRestitution(m.bounciness);
  }
  float minExtent = 0.5f;
  if (!b.solids.empty()) {
    btVector3 mn{0, 0, 0}, mx{0, 0, 0};
    b.compound->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 d = mx - mn;
    minExtent = std::max(0.01f, std::min({d.x(), d.y(), d.z()}) * 0.5f);
  }
  // A thinnest side of 1 gives minExtent 0.5: steps longer than 0.25 are swept with a sphere of
  // radius 0.2. A zero threshold turns sweeping off.
  if (b.cdMode != CollisionDetectionMode::Discrete) {
    body.setCcdMotionThreshold(minExtent * 0.5f);
    body.setCcdSweptSphereRadius(minExtent * 0.4f);
  } else {
    body.setCcdMotionThreshold(0.0f);
  }
  btTransform comPose = objPose;
  comPose.setOrigin(objPose(b.comLocal));
  body.setCenterOfMassTransform(comPose);
  body.updateInertiaTensor();
  b.dynamic = !b.kinematic;
  b.detect = b.rb->detectCollisions && !b.solids.empty();
  for (ColliderEntry* f : b.followers) f->dynamic = !b.kinematic;
  return b.comLocal != oldCom;
}


}  // namespace engine
