#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerTable.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

// Contact points further apart than this do not count as touching.
constexpr float kContactOffset = 0.01f;
constexpr float kLargeDistance = 1e9f;

// Bullet refreshes the bounds of every active object each step; ours are refreshed when they
// move (controllers move hundreds of times a step), so only the bodies need it here.
class BulletWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isActive()) updateSingleAabb(body);
    }
  }
};

std::pair<uint32_t, uint32_t> PairKey(uint32_t a, uint32_t b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0; }

btTransform ObjectPose(Transform* t) {
  btTransform pose;
  pose.setOrigin(ToBt(t->position()));
  pose.setRotation(ToBt(t->rotation()));
  return pose;
}

WorldObjectTag* TagOf(const btCollisionObject* o) { return static_cast<WorldObjectTag*>(o->getUserPointer()); }

const void* OwnerKey(const WorldObjectTag& t) {
  if (t.kind == WorldObjectTag::Kind::Body) return &t;
  const auto& e = static_cast<const ColliderEntry&>(t);
  return e.body ? static_cast<const void*>(e.body) : static_cast<const void*>(&e);
}

}  // namespace

struct PhysicsWorld::Filter : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const WorldObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const WorldObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && world->PairAllowed(*a, *b);
  }
};

PhysicsWorld::PhysicsWorld() {
  const LayerTable& table = LayerTable::Shared();
  for (int i = 0; i < 32; ++i) contactMask_[static_cast<size_t>(i)] = table.ContactMask(i);
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // Leaves stretch ahead of moving objects, so a walking character's box is re-filed in the
  // broadphase every few steps rather than on every move.
  broadphase_->setVelocityPrediction(1.0f);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<BulletWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  dynamics_->setGravity(ToBt(gravity_));
  dynamics_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<Filter>();
  filter_->world = this;
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components still registered (a runtime torn down without callbacks) forget the world.
  for (Joint* j : joints_) {
    if (j->constraint_) {
      dynamics_->removeConstraint(j->constraint_);
      delete j->constraint_;
      j->constraint_ = nullptr;
    }
    j->world_ = nullptr;
  }
  for (auto& e : colliders_) {
    if (e->object) dynamics_->removeCollisionObject(e->object.get());
    e->collider->entry_ = nullptr;
    e->collider->world_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
    b->rb->entry_ = nullptr;
    b->rb->world_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Get().System<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  dynamics_->setGravity(ToBt(g));
  for (auto& b : bodies_) {
    b->body->setGravity(b->useGravity ? ToBt(g) : btVector3(0, 0, 0));
    b->body->activate(true);
  }
}

void PhysicsWorld::SetLayersTouch(int a, int b, bool touch) {
  a &= 31;
  b &= 31;
  uint32_t& ma = contactMask_[static_cast<size_t>(a)];
  uint32_t& mb = contactMask_[static_cast<size_t>(b)];
  if (touch) {
    ma |= 1u << b;
    mb |= 1u << a;
  } else {
    ma &= ~(1u << b);
    mb &= ~(1u << a);
  }
  // Pairs already found were filtered by the old matrix.
  for (auto& e : colliders_)
    if (e->object && (e->layer == a || e->layer == b)) ReaddStandalone(*e);
  for (auto& body : bodies_)
    if (body->inWorld && (body->layer == a || body->layer == b)) RebuildBody(*body);
}

void PhysicsWorld::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
  if (!a || !b) return;
  const auto key = PairKey(a->GetInstanceID(), b->GetInstanceID());
  if (ignore)
    ignored_.insert(key);
  else
    ignored_.erase(key);
  for (const Collider* c : {a, b}) {
    ColliderEntry* e = c->entry_;
    if (!e) continue;
    if (e->object)
      ReaddStandalone(*e);
    else if (e->body)
      RebuildBody(*e->body);
  }
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
  return ignored_.count(PairKey(a->GetInstanceID(), b->GetInstanceID())) != 0;
}

bool PhysicsWorld::PairAllowed(const WorldObjectTag& a, const WorldObjectTag& b) const {
  if (!a.detect || !b.detect) return false;
  if (!((contactMask_[static_cast<size_t>(a.layer)] >> b.layer) & 1u)) return false;
  const bool ok = (a.trigger || b.trigger) ? (a.moving || b.moving) : (a.dynamic || b.dynamic);
  if (!ok) return false;
  if (OwnerKey(a) == OwnerKey(b)) return false;  // parts of one body never touch each other
  if (ignored_.empty()) return true;
  auto ids = [](const WorldObjectTag& t, std::vector<uint32_t>& out) {
    if (t.kind == WorldObjectTag::Kind::Collider) {
      out.push_back(static_cast<const ColliderEntry&>(t).id);
    } else {
      for (const ColliderEntry* s : static_cast<const BodyEntry&>(t).solids) out.push_back(s->id);
    }
  };
  std::vector<uint32_t> ia, ib;
  ids(a, ia);
  ids(b, ib);
  for (uint32_t x : ia)
    for (uint32_t y : ib)
      if (ignored_.count(PairKey(x, y))) return false;
  return true;
}

// ---- colliders ----

BodyEntry* PhysicsWorld::NearestBody(const Collider* c) const {
  if (dynamic_cast<const CharacterController*>(c)) return nullptr;
  for (const Transform* t = c->transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->entry_ && rb->world_ == this)
      return rb->entry_;
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->entry_) return;
  auto owned = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *owned;
  e.collider = c;
  e.controller = dynamic_cast<CharacterController*>(c);
  e.id = c->GetInstanceID();
  e.spec = c->ShapeSpec();
  e.scale = c->transform()->lossyScale();
  e.material = c->material;
  e.layer = c->gameObject()->layer & 31;
  e.trigger = c->isTrigger && !e.controller;
  e.lastParent = c->transform()->parent();
  e.lastMatrix = c->transform()->localToWorldMatrix();
  c->entry_ = &e;
  c->world_ = this;
  colliders_.push_back(std::move(owned));
  Attach(e, NearestBody(c));
  pendingColliders_.push_back(&e);
}

void PhysicsWorld::RemoveCollider(Collider* c, bool notifyContacts) {
  ColliderEntry* e = c->entry_;
  if (!e) return;
  Detach(*e);
  scene_.Remove(e);
  c->entry_ = nullptr;
  c->world_ = nullptr;
  pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), e), pendingColliders_.end());
  auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == e; });
  if (it != colliders_.end()) {
    std::swap(*it, colliders_.back());
    colliders_.pop_back();
  }
  // Out of the world first, so what the exit callbacks do sees it gone.
  contacts_.ColliderRemoved(c, notifyContacts);
}

// Puts the entry into the world: into `body`'s compound for a solid part, else standalone.
void PhysicsWorld::Attach(ColliderEntry& e, BodyEntry* body) {
  const bool solidPart = body && !e.trigger && !e.controller;
  e.body = body;
  e.childIndex = -1;
  e.moving = body != nullptr || e.controller != nullptr;
  e.dynamic = body && !body->kinematic;
  e.detect = body ? body->rb->detectCollisions : true;
  if (!ColliderGeometry::BuildShape(e, solidPart)) {
    e.body = nullptr;
    return;
  }
  if (solidPart) {
    body->solids.push_back(&e);
    RebuildBody(*body);
  } else {
    if (body) body->followers.push_back(&e);
    MakeStandalone(e);
  }
  if (!e.leaf) scene_.Insert(&e, e.layer);
}

void PhysicsWorld::Detach(ColliderEntry& e) {
  if (e.object) RemoveStandalone(e);
  if (BodyEntry* b = e.body) {
    auto drop = [&](std::vector<ColliderEntry*>& v) { v.erase(std::remove(v.begin(), v.end(), &e), v.end()); };
    const bool wasSolid = e.childIndex >= 0 || std::find(b->solids.begin(), b->solids.end(), &e) != b->solids.end();
    drop(b->solids);
    drop(b->followers);
    e.body = nullptr;
    e.childIndex = -1;
    if (wasSolid) RebuildBody(*b);
  }
}

void PhysicsWorld::MakeStandalone(ColliderEntry& e) {
  e.pose = ColliderGeometry::ShapePose(e);
  ColliderGeometry::ComputeAabb(e);
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(e.shape.get());
  obj->setWorldTransform(e.pose);
  obj->setUserPointer(static_cast<WorldObjectTag*>(&e));
  obj->setFriction(e.material.dynamicFriction);
  obj->setRestitution(e.material.bounciness);
  int flags = e.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  // Static geometry sleeps (pairs between it and sleeping bodies need no update); moving parts
  // stay awake so their pairs are refreshed.
  obj->forceActivationState(e.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  e.object = std::move(obj);
  dynamics_->addCollisionObject(e.object.get());
  if (e.leaf) scene_.Update(&e);
}

void PhysicsWorld::RemoveStandalone(ColliderEntry& e) {
  if (!e.object) return;
  dynamics_->removeCollisionObject(e.object.get());
  e.object.reset();
}

void PhysicsWorld::ReaddStandalone(ColliderEntry& e) {
  if (!e.object) return;
  dynamics_->removeCollisionObject(e.object.get());
  dynamics_->addCollisionObject(e.object.get());
}

void PhysicsWorld::RebuildCollider(ColliderEntry& e) {
  Collider* c = e.collider;
  Detach(e);
  scene_.Remove(&e);
  e.spec = c->ShapeSpec();
  e.scale = c->transform()->lossyScale();
  e.material = c->material;
  e.layer = c->gameObject()->layer & 31;
  e.trigger = c->isTrigger && !e.controller;
  e.lastParent = c->transform()->parent();
  e.lastMatrix = c->transform()->localToWorldMatrix();
  Attach(e, NearestBody(c));
}

void PhysicsWorld::ReattachUnder(Transform* root) {
  for (Collider* c : root->gameObject()->GetComponentsInChildren<Collider>(true)) {
    ColliderEntry* e = c->entry_;
    if (!e || c->world_ != this) continue;
    BodyEntry* want = NearestBody(c);
    if (want == e->body) continue;
    Detach(*e);
    scene_.Remove(e);
    Attach(*e, want);
  }
}

void PhysicsWorld::StandalonePoseChanged(ColliderEntry& e) {
  e.pose = ColliderGeometry::ShapePose(e);
  ColliderGeometry::ComputeAabb(e);
  e.object->setWorldTransform(e.pose);
  dynamics_->updateSingleAabb(e.object.get());
  scene_.Update(&e);
}

void PhysicsWorld::SyncCollider(ColliderEntry& e) {
  Collider* c = e.collider;
  Transform* t = c->transform();
  const bool trigger = c->isTrigger && !e.controller;
  if (trigger != e.trigger || !(c->ShapeSpec() == e.spec) || !(t->lossyScale() == e.scale) ||
      !(c->material == e.material) || (c->gameObject()->layer & 31) != e.layer || t->parent() != e.lastParent) {
    RebuildCollider(e);
    return;
  }
  const Matrix4x4& m = t->localToWorldMatrix();
  if (SameMatrix(m, e.lastMatrix)) return;
  e.lastMatrix = m;
  if (e.object) {
    StandalonePoseChanged(e);
  } else if (e.body && e.childIndex >= 0) {
    ChildPoseChanged(e);
  }
}

// A solid part on another object than its body moved: refresh its place in the compound.
void PhysicsWorld::ChildPoseChanged(ColliderEntry& e) {
  BodyEntry& b = *e.body;
  if (e.collider->gameObject() == b.rb->gameObject()) return;  // moves with the body itself
  btTransform rel = BodyObjectPose(b).inverse() * ColliderGeometry::ShapePose(e);
  rel.setOrigin(rel.getOrigin() - b.comLocal);
  const btTransform& now = b.compound->getChildTransform(e.childIndex);
  if ((now.getOrigin() - rel.getOrigin()).length2() < 1e-10f &&
      (now.getRotation() - rel.getRotation()).length2() < 1e-10f)
    return;
  b.compound->updateChildTransform(e.childIndex, rel, true);
  if (b.inWorld) dynamics_->updateSingleAabb(b.body.get());
  UpdateBodyParts(b);
}

// ---- bodies ----

BodyEntry* PhysicsWorld::BodyOf(const Rigidbody* rb) const { return rb->world_ == this ? rb->entry_ : nullptr; }

btTransform PhysicsWorld::BodyObjectPose(const BodyEntry& b) const { return ObjectPose(b.rb->transform()); }

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->entry_) return;
  auto owned = std::make_unique<BodyEntry>();
  BodyEntry& b = *owned;
  b.kind = WorldObjectTag::Kind::Body;
  b.rb = rb;
  b.id = rb->GetInstanceID();
  b.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(static_cast<WorldObjectTag*>(&b));
  b.body->setSleepingThresholds(0.1f, 0.1f);
  b.lastMatrix = rb->transform()->localToWorldMatrix();
  rb->entry_ = &b;
  rb->world_ = this;
  bodies_.push_back(std::move(owned));
  ApplyBodySettings(b);
  RebuildBody(b);
  b.body->setLinearVelocity(ToBt(rb->velocity_));
  b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
  // Colliders below that have no nearer body become its parts.
  ReattachUnder(rb->transform());
  pendingBodies_.push_back(&b);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  BodyEntry* b = rb->entry_;
  if (!b) return;
  rb->velocity_ = FromBt(b->body->getLinearVelocity());
  rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
  DropJointsOf(*b);
  if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
  b->inWorld = false;
  std::vector<ColliderEntry*> parts = b->solids;
  parts.insert(parts.end(), b->followers.begin(), b->followers.end());
  b->solids.clear();
  b->followers.clear();
  rb->entry_ = nullptr;
  rb->world_ = nullptr;
  for (ColliderEntry* e : parts) {
    if (e->object) RemoveStandalone(*e);
    e->body = nullptr;
    e->childIndex = -1;
    scene_.Remove(e);
    Attach(*e, NearestBody(e->collider));
  }
  pendingBodies_.erase(std::remove(pendingBodies_.begin(), pendingBodies_.end(), b), pendingBodies_.end());
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == b; });
  if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsWorld::ApplyBodySettings(BodyEntry& b) {
  Rigidbody* rb = b.rb;
  b.mass = std::max(rb->mass, 1e-7f);
  b.kinematic = rb->isKinematic;
  b.useGravity = rb->useGravity;
  b.constraints = rb->constraints;
  b.cdMode = rb->collisionDetectionMode;
  b.layer = rb->gameObject()->layer & 31;
  b.detectCollisions = rb->detectCollisions;
  b.detect = rb->detectCollisions;
  b.dynamic = !b.kinematic;
  b.moving = true;
}

void PhysicsWorld::DropJointsOf(const BodyEntry& b) {
  for (Joint* j : joints_)
    if (j->constraint_ && (j->bodyA_ == &b || j->bodyB_ == &b)) {
      dynamics_->removeConstraint(j->constraint_);
      delete j->constraint_;
      j->constraint_ = nullptr;
    }
}

// Rebuilds the compound, mass and flags from the parts and settings; keeps the velocity.
void PhysicsWorld::RebuildBody(BodyEntry& b) {
  btRigidBody& body = *b.body;
  if (b.inWorld) dynamics_->removeRigidBody(&body);
  b.inWorld = false;

  const btTransform objPose = BodyObjectPose(b);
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
  b.comLocal = volume > 0.0f ? com / volume : btVector3(0, 0, 0);
  // A joint holds its bodies by the centre-of-mass frames it was made with: when this body's
  // centre moves (a collider came on or went off), it is made again from the poses of then.
  if (b.comLocal != oldCom) DropJointsOf(b);
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  for (size_t i = 0; i < b.solids.size(); ++i) {
    btTransform local = rel[i];
    local.setOrigin(local.getOrigin() - b.comLocal);
    b.compound->addChildShape(local, b.solids[i]->shape.get());
    b.solids[i]->childIndex = static_cast<int>(i);
    b.solids[i]->dynamic = !b.kinematic;
    b.solids[i]->detect = b.detect;
  }
  body.setCollisionShape(b.compound.get());

  btVector3 inertia{0, 0, 0};
  if (!b.kinematic) {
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
    body.setCollisionFlags(flags);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setMassProps(b.mass, inertia);
    body.setCollisionFlags(flags);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(b.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
  body.setDamping(0.0f, 0.0f);
  auto freeze = [&](RigidbodyConstraints f) { return HasFlag(b.constraints, f) ? 0.0f : 1.0f; };
  body.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                 freeze(RigidbodyConstraints::FreezePositionY),
                                 freeze(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                  freeze(RigidbodyConstraints::FreezeRotationY),
                                  freeze(RigidbodyConstraints::FreezeRotationZ)));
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
  dynamics_->addRigidBody(&body);
  b.inWorld = true;
  for (ColliderEntry* f : b.followers) f->dynamic = !b.kinematic;
  UpdateBodyParts(b);
}

// The query poses of a body's solid parts follow the body; followers follow their transforms.
void PhysicsWorld::UpdateBodyParts(BodyEntry& b) {
  const btTransform& com = b.body->getWorldTransform();
  for (ColliderEntry* e : b.solids) {
    e->pose = com * b.compound->getChildTransform(e->childIndex);
    ColliderGeometry::ComputeAabb(*e);
    scene_.Update(e);
  }
}

void PhysicsWorld::TeleportBody(BodyEntry& b, const btVector3& objectPosition, const btQuaternion& objectRotation) {
  btTransform obj(objectRotation, objectPosition);
  btTransform com = obj;
  com.setOrigin(obj(b.comLocal));
  if (b.kinematic) {
    b.body->setWorldTransform(com);
    b.body->setInterpolationWorldTransform(com);
  } else {
    b.body->setCenterOfMassTransform(com);
    b.body->activate(true);
  }
  if (b.inWorld) dynamics_->updateSingleAabb(b.body.get());
  UpdateBodyParts(b);
}

void PhysicsWorld::SyncBody(BodyEntry& b) {
  Rigidbody* rb = b.rb;
  if (std::max(rb->mass, 1e-7f) != b.mass || rb->isKinematic != b.kinematic || rb->constraints != b.constraints ||
      rb->collisionDetectionMode != b.cdMode || (rb->gameObject()->layer & 31) != b.layer ||
      rb->detectCollisions != b.detectCollisions || rb->useGravity != b.useGravity) {
    const btVector3 v = b.body->getLinearVelocity(), w = b.body->getAngularVelocity();
    const bool wasKinematic = b.kinematic;
    ApplyBodySettings(b);
    RebuildBody(b);
    if (!wasKinematic && !b.kinematic) {
      b.body->setLinearVelocity(v);
      b.body->setAngularVelocity(w);
    }
  }
  Transform* t = rb->transform();
  const Matrix4x4& m = t->localToWorldMatrix();
  if (SameMatrix(m, b.lastMatrix)) return;
  b.lastMatrix = m;
  TeleportBody(b, ToBt(t->position()), ToBt(t->rotation()));
}

// ---- the step ----

void PhysicsWorld::FlushPendingNow() {
  // Colliders first: a body rebuilt for them then syncs its own settings.
  std::vector<ColliderEntry*> colliders = std::move(pendingColliders_);
  std::vector<BodyEntry*> bodies = std::move(pendingBodies_);
  pendingColliders_.clear();
  pendingBodies_.clear();
  for (ColliderEntry* e : colliders) SyncCollider(*e);
  for (BodyEntry* b : bodies) SyncBody(*b);
}

void PhysicsWorld::SyncTransforms() {
  pendingColliders_.clear();
  pendingBodies_.clear();
  // Bodies first: their parts' poses follow them.
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
}

void PhysicsWorld::Step(float dt) {
  if (dt <= 0.0f || stepping_) return;
  stepping_ = true;
  SyncTransforms();

  // Joints whose bodies now exist.
  for (Joint* j : joints_) {
    if (j->constraint_) continue;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    BodyEntry* a = own ? BodyOf(own) : nullptr;
    Rigidbody* other = j->connectedBody.Get();
    BodyEntry* b = other ? BodyOf(other) : nullptr;
    if (!a || (other && !b)) {
      if (!j->warned_ && !a) {
        Log::Warning("Joint on \"" + j->gameObject()->name + "\" needs an enabled Rigidbody on its object; it waits");
        j->warned_ = true;
      }
      continue;
    }
    btTypedConstraint* c = j->CreateConstraint(*a->body, b ? *b->body : btTypedConstraint::getFixedBody());
    const float limit = std::min(j->breakForce, j->breakTorque);
    c->setBreakingImpulseThreshold(std::isfinite(limit) ? limit * dt : SIMD_INFINITY);
    dynamics_->addConstraint(c, !j->enableCollision);
    j->constraint_ = c;
    j->bodyA_ = a;
    j->bodyB_ = b;
    a->body->activate(true);
  }

  for (auto& bp : bodies_) {
    BodyEntry& b = *bp;
    btRigidBody& body = *b.body;
    if (b.hasMoveTarget) {
      btTransform com = b.moveTarget;
      com.setOrigin(b.moveTarget(b.comLocal));
      if (b.kinematic) {
        body.setWorldTransform(com);  // Bullet derives the push velocity from the move
      } else {
        body.setCenterOfMassTransform(com);
        body.activate(true);
      }
    }
    if (b.kinematic) continue;
    b.velocityBeforeStep = body.getLinearVelocity();
    if (!body.isActive()) continue;
    btVector3 v = body.getLinearVelocity() + b.pendingAcceleration * dt;
    btVector3 w = body.getAngularVelocity() + b.pendingAngularAcceleration * dt;
    b.pendingAcceleration.setZero();
    b.pendingAngularAcceleration.setZero();
    v /= 1.0f + b.rb->drag * dt;
    w /= 1.0f + b.rb->angularDrag * dt;
    const float maxW = b.rb->maxAngularVelocity;
    if (w.length2() > maxW * maxW) w *= maxW / w.length();
    body.setLinearVelocity(v * body.getLinearFactor());
    body.setAngularVelocity(w * body.getAngularFactor());
  }

  dynamics_->stepSimulation(dt, 0, dt);
  for (Joint* j : joints_)
    if (j->constraint_ && j->constraint_->isEnabled())
      j->AfterStep(j->constraint_->getRigidBodyA(), j->constraint_->getRigidBodyB());

  // Write poses back: dynamic bodies that moved, kinematic ones placed by MovePosition.
  for (auto& bp : bodies_) {
    BodyEntry& b = *bp;
    Transform* t = b.rb->transform();
    if (b.kinematic) {
      if (!b.hasMoveTarget) continue;
      b.hasMoveTarget = false;
      t->SetPositionAndRotation(FromBt(b.moveTarget.getOrigin()), FromBt(b.moveTarget.getRotation()));
    } else {
      b.hasMoveTarget = false;
      if (!b.body->isActive()) continue;
      const btTransform& com = b.body->getWorldTransform();
      const btVector3 origin = com.getOrigin() - com.getBasis() * b.comLocal;
      t->SetPositionAndRotation(FromBt(origin), FromBt(com.getRotation()));
    }
    b.lastMatrix = t->localToWorldMatrix();
    UpdateBodyParts(b);
    for (ColliderEntry* f : b.followers) {
      f->lastMatrix = f->collider->transform()->localToWorldMatrix();
      if (f->object) StandalonePoseChanged(*f);
    }
    for (ColliderEntry* s : b.solids) s->lastMatrix = s->collider->transform()->localToWorldMatrix();
  }

  CheckJoints();
  std::vector<ContactTracker::Touch> touches;
  GatherTouches(touches);
  stepping_ = false;
  contacts_.EndStep(touches);
}

void PhysicsWorld::CheckJoints() {
  std::vector<Ref<Joint>> broken;
  for (Joint* j : joints_)
    if (j->constraint_ && !j->constraint_->isEnabled()) broken.emplace_back(j);
  for (auto& r : broken) {
    Joint* j = r.Get();
    if (!j) continue;
    const float force = j->breakForce;
    GameObject* go = j->gameObject();
    RemoveJoint(j);
    go->SendMessage("OnJointBreak", Value(force));
    Destroy(j);
  }
}

void PhysicsWorld::GatherTouches(std::vector<ContactTracker::Touch>& out) {
  std::vector<std::pair<uint64_t, size_t>> index;  // (pair key, slot in out)
  auto part = [](const WorldObjectTag* t, int childIndex) -> ColliderEntry* {
    if (!t) return nullptr;
    if (t->kind == WorldObjectTag::Kind::Collider) return const_cast<ColliderEntry*>(static_cast<const ColliderEntry*>(t));
    const auto* b = static_cast<const BodyEntry*>(t);
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->solids.size()) return b->solids[static_cast<size_t>(childIndex)];
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
  };
  auto velocity = [](const ColliderEntry* e) -> Vector3 {
    if (e->controller) return e->controller->velocity();
    if (e->body && !e->body->kinematic) return FromBt(e->body->velocityBeforeStep);
    if (e->body) return FromBt(e->body->body->getLinearVelocity());
    return Vector3::zero();
  };
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const WorldObjectTag* t0 = TagOf(m->getBody0());
    const WorldObjectTag* t1 = TagOf(m->getBody1());
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kContactOffset) continue;
      ColliderEntry* c0 = part(t0, p.m_index0);
      ColliderEntry* c1 = part(t1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool swap = c0->id > c1->id;
      ColliderEntry* a = swap ? c1 : c0;
      ColliderEntry* b = swap ? c0 : c1;
      const bool trigger = a->trigger || b->trigger;
      const uint64_t key = (static_cast<uint64_t>(a->id) << 32 | b->id) * 2 + (trigger ? 1 : 0);
      auto it = std::find_if(index.begin(), index.end(), [&](const auto& x) { return x.first == key; });
      size_t slot;
      if (it == index.end()) {
        slot = out.size();
        index.emplace_back(key, slot);
        ContactTracker::Touch t;
        t.a = a->collider;
        t.b = b->collider;
        t.trigger = trigger;
        t.velocityA = velocity(a);
        t.velocityB = velocity(b);
        out.push_back(std::move(t));
      } else {
        slot = it->second;
      }
      if (trigger) continue;
      ContactTracker::Touch& t = out[slot];
      const btVector3 nOnA = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;  // towards a
      ContactPoint cp;
      cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      cp.normal = FromBt(nOnA);
      cp.separation = p.getDistance();
      t.pointsForA.push_back(cp);
      t.impulseOnA += FromBt(nOnA * p.getAppliedImpulse());
    }
  }
}

// ---- joints ----

void PhysicsWorld::AddJoint(Joint* j) {
  if (j->world_) return;
  j->world_ = this;
  joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
  if (j->world_ != this) return;
  if (j->constraint_) {
    dynamics_->removeConstraint(j->constraint_);
    delete j->constraint_;
    j->constraint_ = nullptr;
  }
  j->world_ = nullptr;
  joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// ---- character controller support ----

void PhysicsWorld::ControllerCandidates(const ColliderEntry& self, const btVector3& mn, const btVector3& mx,
                                        std::vector<ColliderEntry*>& out) const {
  out.clear();
  const Transform* own = self.collider->transform();
  scene_.Box(contactMask_[static_cast<size_t>(self.layer)], mn, mx, [&](ColliderEntry* e) {
    if (e == &self || e->trigger || !e->detect) return;
    if (!ignored_.empty() && ignored_.count(PairKey(self.id, e->id))) return;
    const Transform* t = e->collider->transform();
    if (t != own && t->parent() && t->IsChildOf(own)) return;
    out.push_back(e);
  });
  // The trees' order depends on their history; the controller wants a stable one.
  std::sort(out.begin(), out.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
}

void PhysicsWorld::PlaceController(ColliderEntry& self, const btVector3& centre) {
  Transform* t = self.collider->transform();
  const btVector3 offset = self.pose.getOrigin() - ToBt(t->position());
  self.pose.setOrigin(centre);
  ColliderGeometry::ComputeAabb(self);
  if (self.object) {
    self.object->setWorldTransform(self.pose);
    dynamics_->updateSingleAabb(self.object.get());
  }
  scene_.Update(&self);
  t->SetPosition(FromBt(centre - offset));
  self.lastMatrix = t->localToWorldMatrix();
}

// ---- queries ----

bool PhysicsWorld::Triggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

namespace {
RaycastHit MakeHit(ColliderEntry* e, const btVector3& point, const btVector3& normal, float distance, int triangle) {
  RaycastHit h;
  h.point = FromBt(point);
  h.normal = FromBt(normal);
  h.distance = distance;
  h.collider = e->collider;
  h.rigidbody = e->body ? e->body->rb : nullptr;
  h.transform = h.rigidbody ? h.rigidbody->transform() : e->collider->transform();
  h.triangleIndex = triangle;
  return h;
}
bool Closer(float t, uint32_t id, float bestT, uint32_t bestId) { return t < bestT || (t == bestT && id < bestId); }

// Every hit of a cast, nearest first (ties by collider id, so the order is the same every run).
std::vector<RaycastHit> SortedHits(std::vector<std::pair<ColliderEntry*, RaycastHit>>& found) {
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return Closer(a.second.distance, a.first->id, b.second.distance, b.first->id);
  });
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (auto& f : found) hits.push_back(f.second);
  return hits;
}
}  // namespace

// Queries see the world as it is now: moved transforms and colliders added this frame.
void PhysicsWorld::PrepareQuery() {
  if (autoSyncTransforms) SyncTransforms();
  FlushPending();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction q, RaycastHit* hit) {
  const float len = direction.magnitude();
  if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
  PrepareQuery();
  const bool triggers = Triggers(q);
  const btVector3 from = ToBt(origin), dir = ToBt(direction / len);
  float tMax = std::min(maxDistance, kLargeDistance);
  ColliderEntry* best = nullptr;
  float bestT = 0.0f;
  btVector3 bestN{0, 0, 0};
  int bestTri = -1;
  scene_.Ray(static_cast<uint32_t>(layerMask), from, dir, 0.0f, tMax, [&](ColliderEntry* e, float& limit) {
    if (e->trigger && !triggers) return;
    float t;
    btVector3 n{0, 0, 0};
    int tri;
    if (!ColliderGeometry::Ray(*e, from, dir, limit, t, n, tri)) return;
    if (best && !Closer(t, e->id, bestT, best->id)) return;
    best = e;
    bestT = t;
    bestN = n;
    bestTri = tri;
    limit = t;
  });
  if (!best) return false;
  if (hit) *hit = MakeHit(best, from + dir * bestT, bestN, bestT, bestTri);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  const float len = direction.magnitude();
  if (!(len > 0.0f) || !(maxDistance > 0.0f)) return hits;
  PrepareQuery();
  const bool triggers = Triggers(q);
  const btVector3 from = ToBt(origin), dir = ToBt(direction / len);
  float tMax = std::min(maxDistance, kLargeDistance);
  std::vector<std::pair<ColliderEntry*, RaycastHit>> found;
  scene_.Ray(static_cast<uint32_t>(layerMask), from, dir, 0.0f, tMax, [&](ColliderEntry* e, float& limit) {
    if (e->trigger && !triggers) return;
    float t;
    btVector3 n{0, 0, 0};
    int tri;
    if (ColliderGeometry::Ray(*e, from, dir, limit, t, n, tri)) found.emplace_back(e, MakeHit(e, from + dir * t, n, t, tri));
  });
  return SortedHits(found);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction q, RaycastHit* hit) {
  const float len = direction.magnitude();
  if (!(len > 0.0f) || !(maxDistance > 0.0f) || !(radius >= 0.0f)) return false;
  PrepareQuery();
  const bool triggers = Triggers(q);
  const btVector3 from = ToBt(origin), dir = ToBt(direction / len);
  float tMax = std::min(maxDistance, kLargeDistance);
  ColliderEntry* best = nullptr;
  float bestT = 0.0f;
  btVector3 bestN{0, 0, 0}, bestP{0, 0, 0};
  scene_.Ray(static_cast<uint32_t>(layerMask), from, dir, radius, tMax, [&](ColliderEntry* e, float& limit) {
    if (e->trigger && !triggers) return;
    float t;
    btVector3 n{0, 0, 0}, p{0, 0, 0};
    if (!ColliderGeometry::SphereCast(*e, from, dir, radius, limit, t, n, p)) return;
    if (best && !Closer(t, e->id, bestT, best->id)) return;
    best = e;
    bestT = t;
    bestN = n;
    bestP = p;
    limit = t;
  });
  if (!best) return false;
  if (hit) *hit = MakeHit(best, bestP, bestN, bestT, -1);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  const float len = direction.magnitude();
  if (!(len > 0.0f) || !(maxDistance > 0.0f) || !(radius >= 0.0f)) return hits;
  PrepareQuery();
  const bool triggers = Triggers(q);
  const btVector3 from = ToBt(origin), dir = ToBt(direction / len);
  float tMax = std::min(maxDistance, kLargeDistance);
  std::vector<std::pair<ColliderEntry*, RaycastHit>> found;
  scene_.Ray(static_cast<uint32_t>(layerMask), from, dir, radius, tMax, [&](ColliderEntry* e, float& limit) {
    if (e->trigger && !triggers) return;
    float t;
    btVector3 n{0, 0, 0}, p{0, 0, 0};
    if (ColliderGeometry::SphereCast(*e, from, dir, radius, limit, t, n, p)) found.emplace_back(e, MakeHit(e, p, n, t, -1));
  });
  return SortedHits(found);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction q) {
  std::vector<Collider*> result;
  if (!(radius >= 0.0f)) return result;
  PrepareQuery();
  const bool triggers = Triggers(q);
  const btVector3 c = ToBt(center), r(radius, radius, radius);
  std::vector<std::pair<float, ColliderEntry*>> found;
  scene_.Box(static_cast<uint32_t>(layerMask), c - r, c + r, [&](ColliderEntry* e) {
    if (e->trigger && !triggers) return;
    btVector3 closest{0, 0, 0};
    const float d = ColliderGeometry::Distance(*e, c, radius, closest);
    if (d <= radius) found.emplace_back(d, e);
  });
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return Closer(a.first, a.second->id, b.first, b.second->id); });
  for (auto& f : found) result.push_back(f.second->collider);
  return result;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggerInteraction q) {
  std::vector<Collider*> result;
  PrepareQuery();
  const bool triggers = Triggers(q);
  const btVector3 c = ToBt(center);
  const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                       std::max(std::fabs(halfExtents.z), 1e-4f));
  const btQuaternion rot = ToBt(orientation);
  btBoxShape box(half);
  btVector3 mn{0, 0, 0}, mx{0, 0, 0};
  box.getAabb(btTransform(rot, c), mn, mx);
  std::vector<std::pair<float, ColliderEntry*>> found;
  scene_.Box(static_cast<uint32_t>(layerMask), mn, mx, [&](ColliderEntry* e) {
    if (e->trigger && !triggers) return;
    if (!ColliderGeometry::OverlapBox(*e, c, half, rot)) return;
    btVector3 closest{0, 0, 0};
    found.emplace_back(ColliderGeometry::Distance(*e, c, Mathf::Infinity, closest), e);
  });
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return Closer(a.first, a.second->id, b.first, b.second->id); });
  for (auto& f : found) result.push_back(f.second->collider);
  return result;
}

bool PhysicsWorld::ColliderRaycast(const Collider* c, const Ray& ray, float maxDistance, RaycastHit& hit) {
  FlushPending();
  ColliderEntry* e = c->entry_;
  if (!e || !(maxDistance > 0.0f)) return false;
  SyncCollider(*e);
  const btVector3 from = ToBt(ray.origin), dir = ToBt(ray.direction);
  float t;
  btVector3 n{0, 0, 0};
  int tri;
  if (!ColliderGeometry::Ray(*e, from, dir, std::min(maxDistance, kLargeDistance), t, n, tri)) return false;
  hit = MakeHit(e, from + dir * t, n, t, tri);
  return true;
}

Vector3 PhysicsWorld::ColliderClosestPoint(const Collider* c, const Vector3& p) {
  FlushPending();
  ColliderEntry* e = c->entry_;
  if (!e) return p;
  SyncCollider(*e);
  btVector3 closest{0, 0, 0};
  ColliderGeometry::Distance(*e, ToBt(p), Mathf::Infinity, closest);
  return FromBt(closest);
}

}  // namespace engine
