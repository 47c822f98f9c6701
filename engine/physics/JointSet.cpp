/*
 * Makes, drops and breaks the Bullet constraints of the registered joints around each physics
 * step. A registered joint without a constraint counts as waiting, so dropping a constraint is all
 * it takes to have MakeWaiting build a new one from the bodies' poses at that time. After the
 * step, AfterStep corrects the intact joints and BreakBroken removes those that Bullet has
 * disabled.
 */
#include "engine/physics/JointSet.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Log.h"

namespace engine {

JointSet::~JointSet() {
  // Joints still registered (a runtime torn down without callbacks) forget the world.
  for (Joint* j : joints_) {
    DropConstraint(*j);
    j->world_ = nullptr;
  }
}

void JointSet::DropConstraint(Joint& j) {
  if (!j.constraint_) return;
  // The dynamics world holds a pointer to the constraint, so it must let go before the delete.
  dynamics_.removeConstraint(j.constraint_);
  delete j.constraint_;
  j.constraint_ = nullptr;
}

void JointSet::Add(Joint* j) {
  // A second Add is ignored, which keeps duplicates out of joints_.
  if (j->world_) return;
  j->world_ = &world_;
  joints_.push_back(j);
}

void JointSet::Remove(Joint* j) {
  if (j->world_ != &world_) return;
  DropConstraint(*j);
  j->world_ = nullptr;
  joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

void JointSet::DropJointsOf(const BodyEntry& b) {
  for (Joint* j : joints_)
    if (j->bodyA_ == &b || j->bodyB_ == &b) DropConstraint(*j);
}

void JointSet::MakeWaiting(float dt) {
  for (Joint* j : joints_) {
    if (j->constraint_) continue;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    BodyEntry* a = own ? world_.BodyOf(own) : nullptr;
    Rigidbody* other = j->connectedBody.Get();
    BodyEntry* b = other ? world_.BodyOf(other) : nullptr;
    // A connected body that is named but not yet in the world makes the joint wait silently; with
    // none named, the joint is tied to the fixed body.
    if (!a || (other && !b)) {
      if (!j->warned_ && !a) {
        Log::Warning("Joint on \"" + j->gameObject()->name + "\" needs an enabled Rigidbody on its object; it waits");
        j->warned_ = true;
      }
      continue;
    }
    btTypedConstraint* c = j->CreateConstraint(*a->body, b ? *b->body : btTypedConstraint::getFixedBody());
    // Bullet compares impulses, so the lower limit is multiplied by the step: 500 at dt 0.02 gives
    // a threshold of 10.
    const float limit = std::min(j->breakForce, j->breakTorque);
    c->setBreakingImpulseThreshold(std::isfinite(limit) ? limit * dt : SIMD_INFINITY);
    dynamics_.addConstraint(c, !j->enableCollision);
    j->constraint_ = c;
    j->bodyA_ = a;
    j->bodyB_ = b;
    // A sleeping body would not respond to its new constraint until something else woke it.
    a->body->activate(true);
  }
}

void JointSet::AfterStep() {
  for (Joint* j : joints_)
    if (j->constraint_ && j->constraint_->isEnabled())
      j->AfterStep(j->constraint_->getRigidBodyA(), j->constraint_->getRigidBodyB());
}

void JointSet::BreakBroken() {
  // Remove edits joints_, so the broken ones are gathered first. The Refs let the loop below skip
  // a joint that an earlier message handler destroyed.
  std::vector<Ref<Joint>> broken;
  for (Joint* j : joints_)
    if (j->constraint_ && !j->constraint_->isEnabled()) broken.emplace_back(j);
  for (auto& r : broken) {
    Joint* j = r.Get();
    if (!j) continue;
    const float force = j->breakForce;
    GameObject* go = j->gameObject();
    // Removal comes before the message, so handlers already see the joint as unconnected.
    Remove(j);
    go->SendMessage("OnJointBreak", Value(force));
    Destroy(j);
  }
}

}  // namespace engine
