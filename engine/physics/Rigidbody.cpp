/*
 * Forwards a component's velocity, pose, force and sleep calls to its Bullet body. Nearly all of
 * them first go through LiveWorld, which brings the body up to date and tells whether there is
 * one; without one, velocities use the stored copies, poses use the transform and forces do
 * nothing. Enabling and disabling the component add it to and remove it from the PhysicsWorld.
 * Nothing here assigns world_ or entry_ after their null start, so code must not use entry_ before
 * LiveWorld has returned non-null.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// Settings only: velocities and pose are not registered as fields.
ENGINE_REGISTER(Rigidbody) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .Field("detectCollisions", &Rigidbody::detectCollisions)
      .Method("WakeUp", &Rigidbody::WakeUp)
      .Method("Sleep", &Rigidbody::Sleep);
}

// Covers a component destroyed while still in a world, which would otherwise keep a pointer to it.
Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

PhysicsWorld* Rigidbody::LiveWorld() const {
  if (!world_ || !entry_) return nullptr;
  world_->FlushPending();
  // Checked again because flushing may change whether this body has an entry.
  if (!entry_) return nullptr;
  world_->SyncBody(*entry_);
  return world_;
}

Vector3 Rigidbody::velocity() const { return LiveWorld() ? FromBt(entry_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  // Stored before the world check, so a velocity set while the body is out of the world can be
  // read back.
  velocity_ = v;
  if (!LiveWorld()) return;
  // Bullet's setter ignores the linear factor, so it is applied here per axis: (3,5,2) with factor
  // (1,0,1) becomes (3,0,2). The setter does not wake a sleeping body either, hence the activate
  // call.
  entry_->body->setLinearVelocity(ToBt(v) * entry_->body->getLinearFactor());
  entry_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return LiveWorld() ? FromBt(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (!LiveWorld()) return;
  entry_->body->setAngularVelocity(ToBt(w) * entry_->body->getAngularFactor());
  entry_->body->activate(true);
}

Vector3 Rigidbody::position() const {
  if (!LiveWorld()) return transform()->position();
  const btTransform& com = entry_->body->getWorldTransform();
  // Bullet places a body's transform at its centre of mass, so the rotated local offset is taken
  // off to get the object's origin. An unrotated body with its centre at (5,2,0) and comLocal
  // (0,1,0) is at (5,1,0).
  return FromBt(com.getOrigin() - com.getBasis() * entry_->comLocal);
}

void Rigidbody::SetPosition(const Vector3& p) {
  transform()->SetPosition(p);
  LiveWorld();  // syncing teleports the body to its transform
}

Quaternion Rigidbody::rotation() const {
  return LiveWorld() ? FromBt(entry_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

// As in SetPosition, the LiveWorld call carries the new transform to the body at once.
void Rigidbody::SetRotation(const Quaternion& q) {
  transform()->SetRotation(q);
  LiveWorld();
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!LiveWorld()) {
    transform()->SetPosition(p);
    return;
  }
  // A fresh target starts from the current pose, so moving only the position keeps the rotation.
  // An existing target keeps its other half, which lets MovePosition and MoveRotation combine in
  // either order; a repeated call replaces its own half.
  if (!entry_->hasMoveTarget) entry_->moveTarget = world_->BodyObjectPose(*entry_);
  entry_->moveTarget.setOrigin(ToBt(p));
  entry_->hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!LiveWorld()) {
    transform()->SetRotation(q);
    return;
  }
  if (!entry_->hasMoveTarget) entry_->moveTarget = world_->BodyObjectPose(*entry_);
  entry_->moveTarget.setRotation(ToBt(q));
  entry_->hasMoveTarget = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
  return LiveWorld() ? FromBt(entry_->body->getWorldTransform().getOrigin()) : transform()->position();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (!LiveWorld()) return velocity_;
  const btRigidBody& b = *entry_->body;
  // Bullet expects the point relative to the centre of mass and adds spin to the linear velocity.
  // At rest but spinning at (0,2,0), the offset (1,0,0) moves at (0,0,-2). Without a live body,
  // only the stored linear velocity is returned.
  return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getWorldTransform().getOrigin()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // LiveWorld must come first: it guards entry_ against null and syncs the body before kinematic
  // is read.
  if (!LiveWorld() || entry_->kinematic) return;
  btRigidBody& b = *entry_->body;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    // Collected on the entry instead of being given to Bullet as a force, so no mass enters here.
    case ForceMode::Acceleration: entry_->pendingAcceleration += f; break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    // An impulse of 10 on a mass of 2 adds 5 to the velocity, while a VelocityChange of 10 adds
    // 10. Bullet applies the linear factor to impulses itself; here it has to be done by hand.
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
  }
  b.activate(true);
}

// Only the rotation is used, so the transform's scale does not change the strength of the force.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(transform()->rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!LiveWorld() || entry_->kinematic) return;
  btRigidBody& b = *entry_->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: entry_->pendingAngularAcceleration += t; break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
  }
  b.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!LiveWorld() || entry_->kinematic) return;
  btRigidBody& b = *entry_->body;
  const btVector3 rel = ToBt(position) - b.getWorldTransform().getOrigin();
  const btVector3 f = ToBt(force);
  const float m = entry_->mass;
  switch (mode) {
    case ForceMode::Force: b.applyForce(f, rel); break;
    // Multiplying by the mass cancels Bullet's division by it: a VelocityChange of 3 on a mass of
    // 4 becomes an impulse of 12, which adds 3 to the linear velocity. The offset from the centre
    // of mass adds spin as well.
    case ForceMode::Acceleration: b.applyForce(f * m, rel); break;
    case ForceMode::Impulse: b.applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: b.applyImpulse(f * m, rel); break;
  }
  b.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!LiveWorld() || entry_->kinematic) return;
  const btVector3 centre = ToBt(explosionPosition);
  const btVector3 com = entry_->body->getWorldTransform().getOrigin();
  // The body's point nearest the blast carries the push.
  btVector3 at = com;
  float distance = (com - centre).length();
  for (const ColliderEntry* e : entry_->solids) {
    btVector3 closest{0, 0, 0};
    const float d = ColliderGeometry::Distance(*e, centre, Mathf::Infinity, closest);
    // The first solid collider replaces the centre of mass even when it is farther away, so the
    // centre serves only bodies without solid colliders.
    if (d < distance || e == entry_->solids.front()) {
      distance = d;
      at = closest;
    }
  }
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  // Distance is measured from the real centre, not the lowered one: a force of 500 with radius 10
  // at distance 4 gives 300. Testing the radius first avoids dividing by zero.
  const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  const btVector3 source = centre - btVector3(0, upwardsModifier, 0);
  // With the blast at the origin, upwardsModifier 1 and the nearest point at (2,0,0), the
  // direction is (2,1,0) before normalising. If the point coincides with the source, the centre of
  // mass gives the direction, and failing that, straight up, since a zero vector cannot be
  // normalised.
  btVector3 dir = at - source;
  if (dir.length2() < 1e-12f) dir = com - source;
  if (dir.length2() < 1e-12f) dir = btVector3(0, 1, 0);
  dir.normalize();
  AddForceAtPosition(FromBt(dir * (explosionForce * falloff)), FromBt(at), mode);
}

// Kinematic bodies and those out of the world report false.
bool Rigidbody::IsSleeping() const { return LiveWorld() && !entry_->kinematic && !entry_->body->isActive(); }

void Rigidbody::Sleep() {
  if (!LiveWorld() || entry_->kinematic) return;
  // Velocities are cleared first, so a body woken later starts from rest instead of resuming its
  // old motion.
  entry_->body->setLinearVelocity(btVector3(0, 0, 0));
  entry_->body->setAngularVelocity(btVector3(0, 0, 0));
  entry_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (LiveWorld() && !entry_->kinematic) entry_->body->activate(true);
}

}  // namespace engine
