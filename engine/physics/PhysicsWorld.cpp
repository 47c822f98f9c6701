/*
 * Keeps a Bullet world in step with the engine's colliders and bodies, advances it, and answers
 * queries from a separate tree of collider records (scene_). A collider enters through Attach,
 * either as a child of its body's compound or as a standalone Bullet object, and edits are noticed
 * by comparing the component with what its entry last read. Step copies transforms in, runs
 * Bullet, copies poses back and reports contacts last. Bullet's filters read the tags at the start
 * of the entries, so a changed tag takes effect once the object is added again. Entries are owned
 * here, while components hold raw pointers to them that must be cleared on removal.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/object/GameObject.h"
#include "engine/physics/BodyCompound.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ControllerPairs.h"
#include "engine/physics/LayerTable.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

// Bullet refreshes the bounds of every active object each step; ours are refreshed when they
// move (controllers move hundreds of times a step), so only the bodies need it here.
class BulletWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Standalone collision objects are not in this list, so whoever moves one must refresh its
  // bounds through UpdateStandaloneBounds. Sleeping bodies are skipped too, which is why code that
  // shifts a body calls updateSingleAabb itself.
  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isActive()) updateSingleAabb(body);
    }
  }
};

// Compares bits, not values: 0.0 and -0.0 count as different, which costs one needless sync, while
// a matrix holding the same NaN bits counts as unchanged and is not synced over and over.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0; }

// Position and rotation only, as a Bullet transform is rigid; scale travels separately in the
// entry and goes into the shape.
btTransform ObjectPose(Transform* t) {
  btTransform pose;
  pose.setOrigin(ToBt(t->position()));
  pose.setRotation(ToBt(t->rotation()));
  return pose;
}

// The pointer must have been stored as a WorldObjectTag*, because a void* may only be cast back to
// the type it came from. That is why the setUserPointer calls cast the entry first.
WorldObjectTag* TagOf(const btCollisionObject* o) { return static_cast<WorldObjectTag*>(o->getUserPointer()); }

// What the world reads off a collider's fields and transform; compared at each sync.
void ReadFields(ColliderEntry& e) {
  Collider* c = e.collider;
  e.spec = c->ShapeSpec();
  e.scale = c->transform()->lossyScale();
  e.material = c->material;
  // Keeps the layer in 0..31, so the shift by it in PairAllowed is defined: layer 35 counts as 3.
  e.layer = c->gameObject()->layer & 31;
  // A character controller is never treated as a trigger, whatever its field says; SyncCollider
  // applies the same rule when it compares.
  e.trigger = c->isTrigger && !e.character;
  e.lastParent = c->transform()->parent();
  e.lastMatrix = c->transform()->localToWorldMatrix();
  // Belongs to the scale, parent and matrix just read: while the transform still has this version,
  // SyncCollider need not read them again.
  e.poseVersion = c->transform()->poseVersion();
}

// The colliders a broadphase object stands for: itself, or a body's solid parts.
std::pair<const ColliderEntry* const*, size_t> PartsOf(const WorldObjectTag& t, const ColliderEntry*& single) {
  if (t.kind == WorldObjectTag::Kind::Body) {
    const auto& solids = static_cast<const BodyEntry&>(t).solids;
    return {solids.data(), solids.size()};
  }
  // The result points at the caller's variable, so `single` must live as long as the returned
  // pointer is used.
  single = &static_cast<const ColliderEntry&>(t);
  return {&single, 1};
}

// Only pairs with a non-kinematic body or a trigger on one side can pass PairAllowed. Proxies of
// such objects carry this group bit (one Bullet leaves unused; its masks all include it), so the
// dispatch refuses the other pairs, nearly all of a crowd's, without loading either object.
constexpr int kNarrowphaseGroup = 1 << 30;

// The group is fixed when the proxy is made, so an object whose dynamic or trigger flag changes
// has to be removed and added again, or the dispatch goes on using the old bit.
int ProxyGroup(const WorldObjectTag& t, int bulletGroup) {
  return t.dynamic || t.trigger ? bulletGroup | kNarrowphaseGroup : bulletGroup;
}

// Bullet's own filter group and mask for a body, plus ours.
void AddBodyToWorld(btDiscreteDynamicsWorld& world, btRigidBody& body, const WorldObjectTag& t) {
  // A static or kinematic body goes into the static group and leaves that group out of its mask,
  // as Bullet does by default. This reads the body's flags, so they must be set before the call.
  const bool isDynamic = !body.isStaticOrKinematicObject();
  const int group = isDynamic ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
  const int mask = isDynamic ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  world.addRigidBody(&body, ProxyGroup(t, group), mask);
}

void AddObjectToWorld(btDiscreteDynamicsWorld& world, btCollisionObject& object, const WorldObjectTag& t) {
  world.addCollisionObject(&object, ProxyGroup(t, btBroadphaseProxy::DefaultFilter), btBroadphaseProxy::AllFilter);
}

// Two objects with the same key belong together: a body and the triggers riding on it share the
// body's address, and a free collider has its own. Comparing &t with e.body works because
// WorldObjectTag is the sole, non-virtual base and so lies at the start of BodyEntry.
const void* OwnerKey(const WorldObjectTag& t) {
  if (t.kind == WorldObjectTag::Kind::Body) return &t;
  const auto& e = static_cast<const ColliderEntry&>(t);
  return e.body ? static_cast<const void*>(e.body) : static_cast<const void*>(&e);
}

}  // namespace

// Once set on the pair cache, this replaces Bullet's group and mask test. It is asked when two
// bounds start to overlap, so a later change of layer or ignored pair is not seen until the object
// is added again.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const WorldObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const WorldObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && (world->PairAllowed(*a, *b) || ControllerPairs::Wanted(*a, *b));
  }
};

// Controllers' pairs are in the cache for their neighbour lists only: the narrowphase runs on
// the pairs the contact filter allows.
struct PhysicsWorld::Dispatcher : btCollisionDispatcher {
  Dispatcher(btCollisionConfiguration* config, const PhysicsWorld* w) : btCollisionDispatcher(config), world(w) {
    setNearCallback(&Dispatcher::Near);
  }
  const PhysicsWorld* world;
  // PairAllowed is asked again here because the cache also holds pairs let in by
  // ControllerPairs::Wanted alone, which must produce no contacts.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const WorldObjectTag* ta = TagOf(a);
    const WorldObjectTag* tb = TagOf(b);
    return ta && tb && world->PairAllowed(*ta, *tb) && btCollisionDispatcher::needsCollision(a, b);
  }
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    // One side with the bit is enough, so the groups are joined before the test. Only the proxies
    // are read on this path; the assert checks in debug builds that the full test would have
    // refused the pair as well.
    if (!((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) & kNarrowphaseGroup)) {
      assert(!d.needsCollision(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                               static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)));
      return;
    }
    // Bullet's default callback calls needsCollision itself, so pairs that get this far still meet
    // the full filter.
    defaultNearCallback(pair, d, info);
  }
};

PhysicsWorld::PhysicsWorld() {
  const LayerTable& table = LayerTable::Shared();
  // The world takes its own copy of the matrix: SetLayersTouch changes this runtime alone, and a
  // later LayerTable::ReloadShared does not reach a world that already exists.
  for (int i = 0; i < 32; ++i) contactMask_[static_cast<size_t>(i)] = table.ContactMask(i);
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // Leaves stretch ahead of moving objects, so a walking character's box is re-filed in the
  // broadphase every few steps rather than on every move.
  broadphase_->setVelocityPrediction(1.0f);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // Bullet keeps plain pointers to these four parts, so they must outlive dynamics_.
  dynamics_ = std::make_unique<BulletWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  dynamics_->setGravity(ToBt(gravity_));
  dynamics_->setForceUpdateAllAabbs(false);
  joints_ = std::make_unique<JointSet>(*this, *dynamics_);
  filter_ = std::make_unique<Filter>();
  filter_->world = this;
  // Installed before any object is added, so that no pair enters the cache unfiltered.
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  controllerPairs_ = std::make_unique<ControllerPairs>();
  // Bullet calls this for pairs the cache gains and loses, which lets the controllers' neighbour
  // lists follow it.
  dynamics_->getPairCache()->setInternalGhostPairCallback(controllerPairs_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components still registered (a runtime torn down without callbacks) forget the world.
  joints_.reset();
  for (auto& e : colliders_) {
    // Solid parts have no object of their own; they leave with their body in the next loop.
    if (e->object) dynamics_->removeCollisionObject(e->object.get());
    e->collider->entry_ = nullptr;
    e->collider->world_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
    b->rb->entry_ = nullptr;
    b->rb->world_ = nullptr;
  }
  // Removing the objects above still reports lost pairs to controllerPairs_, so the callback is
  // taken off only after both loops.
  dynamics_->getPairCache()->setInternalGhostPairCallback(nullptr);
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Get().System<PhysicsWorld>(); }

// For callers that may run when there is no runtime or no physics world, such as a collider's
// destruction; the result must be checked for null.
PhysicsWorld* PhysicsWorld::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  dynamics_->setGravity(ToBt(g));
  for (auto& b : bodies_) {
    // Comes after the world's own setGravity, which also writes to awake bodies: this pass puts
    // zero back on those with useGravity off and reaches the sleeping ones. Waking them lets a
    // resting body respond to the new gravity.
    b->body->setGravity(b->useGravity ? ToBt(g) : btVector3(0, 0, 0));
    b->body->activate(true);
  }
}

void PhysicsWorld::SetLayersTouch(int a, int b, bool touch) {
  a &= 31;
  b &= 31;
  uint32_t& ma = contactMask_[static_cast<size_t>(a)];
  uint32_t& mb = contactMask_[static_cast<size_t>(b)];
  // Both rows change, because PairAllowed reads only one of them. Parting layers 8 and 9 clears
  // bit 9 of row 8 and bit 8 of row 9; with a == b it is the same bit twice.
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
  // A body is paired by its own layer, not by those of its solid parts, so that is the one
  // compared. The rebuild adds it to Bullet again and so filters its pairs afresh.
  for (auto& body : bodies_)
    if (body->inWorld && (body->layer == a || body->layer == b)) RebuildBody(*body);
}

void PhysicsWorld::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
  if (!a || !b) return;
  // Pairs are kept by handle, not by entry, so they can be set for colliders that are not in the
  // world; AddCollider picks up the count when one joins. If the set reports no change, the costly
  // refresh is skipped.
  if (!ignored_.Set(IgnoredPairs::HandleOf(a), IgnoredPairs::HandleOf(b), ignore)) return;
  for (const Collider* c : {a, b}) {
    ColliderEntry* e = c->entry_;
    if (!e) continue;
    // The count lets PairAllowed skip the pair lookup, so it must be right before the object is
    // added again and filtered. A solid part has no proxy of its own, hence the rebuild of its
    // whole body.
    e->ignoreCount = ignored_.Count(e->handle);
    if (e->object)
      ReaddStandalone(*e);
    else if (e->body)
      RebuildBody(*e->body);
  }
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
  return ignored_.Has(IgnoredPairs::HandleOf(a), IgnoredPairs::HandleOf(b));
}

void PhysicsWorld::ColliderDestroyed(const Collider* c) {
  PhysicsWorld* w = Find();
  // With no ignored pairs at all, destroying a collider costs no search through the world's
  // colliders.
  if (!w || w->ignored_.empty()) return;
  // Its partners' counts drop; their broadphase pairs need no refresh, as it is gone.
  w->ignored_.Forget(IgnoredPairs::HandleOf(c), [&](uint64_t partner) {
    for (auto& e : w->colliders_)
      if (e->handle == partner) {
        e->ignoreCount = w->ignored_.Count(partner);
        // A body's count covers its solid parts, so it drops by one with the lost pair. Followers
        // have childIndex -1 and are not counted in it.
        if (e->body && e->childIndex >= 0) --e->body->ignoreCount;
      }
  });
}

// The contact rule shared by the broadphase filter and the dispatcher, cheapest tests first. It
// reads the tags alone until both sides have ignored pairs.
bool PhysicsWorld::PairAllowed(const WorldObjectTag& a, const WorldObjectTag& b) const {
  if (!a.detect || !b.detect) return false;
  if (!((contactMask_[static_cast<size_t>(a.layer)] >> b.layer) & 1u)) return false;
  // A trigger pair needs one side that moves; a solid pair needs one that is dynamic. So a
  // kinematic body entering a static trigger is reported, while the same body against a static
  // wall gives no contact.
  const bool ok = (a.trigger || b.trigger) ? (a.moving || b.moving) : (a.dynamic || b.dynamic);
  if (!ok) return false;
  if (OwnerKey(a) == OwnerKey(b)) return false;  // parts of one body never touch each other
  // An ignored pair gives both of its colliders a count of at least 1, so a zero on either side
  // settles it without a lookup.
  if (a.ignoreCount == 0 || b.ignoreCount == 0) return true;
  const ColliderEntry* oneA = nullptr;
  const ColliderEntry* oneB = nullptr;
  const auto [pa, na] = PartsOf(a, oneA);
  const auto [pb, nb] = PartsOf(b, oneB);
  // Bullet pairs whole compounds, so one ignored pair of parts refuses the two objects altogether:
  // if a body has parts P and Q and P ignores a wall, Q does not touch that wall either.
  for (size_t i = 0; i < na; ++i) {
    if (pa[i]->ignoreCount == 0) continue;
    for (size_t k = 0; k < nb; ++k)
      if (pb[k]->ignoreCount && ignored_.Has(pa[i]->handle, pb[k]->handle)) return false;
  }
  return true;
}

// ---- colliders ----

BodyEntry* PhysicsWorld::NearestBody(const Collider* c) const {
  // Controllers stay standalone even below a body, so they are given none.
  if (dynamic_cast<const CharacterController*>(c)) return nullptr;
  // Starts at the collider's own object and climbs. A Rigidbody not yet in this world is passed
  // over; when it is added, AddBody moves the colliders below it across.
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
  e.character = e.controller != nullptr;
  e.id = c->GetInstanceID();
  e.handle = IgnoredPairs::HandleOf(c);
  e.ignoreCount = ignored_.Count(e.handle);
  // Attach decides by the trigger flag and builds from the shape description and scale, so the
  // fields are read before it.
  ReadFields(e);
  c->entry_ = &e;
  c->world_ = this;
  // The list owns the entry by unique_ptr, so its address stays put as the list grows; the tree,
  // the bodies and Bullet all keep plain pointers to it.
  colliders_.push_back(std::move(owned));
  Attach(e, NearestBody(c));
  // Compared once more at the next flush, so fields set just after the collider was added still
  // count before a query.
  pendingColliders_.push_back(&e);
}

void PhysicsWorld::RemoveCollider(Collider* c, bool notifyContacts) {
  ColliderEntry* e = c->entry_;
  if (!e) return;
  Detach(*e);
  scene_.Remove(e);
  c->entry_ = nullptr;
  c->world_ = nullptr;
  // The pending list holds plain pointers and would otherwise name a freed entry at the next
  // flush.
  pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), e), pendingColliders_.end());
  auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == e; });
  if (it != colliders_.end()) {
    // Swapping with the last avoids shifting the list, so colliders_ keeps no order. The entry is
    // freed by the pop, and what follows uses the component alone.
    std::swap(*it, colliders_.back());
    colliders_.pop_back();
  }
  // Out of the world first, so what the exit callbacks do sees it gone.
  contacts_.ColliderRemoved(c, notifyContacts);
}

// Puts the entry into the world: into `body`'s compound for a solid part, else standalone.
void PhysicsWorld::Attach(ColliderEntry& e, BodyEntry* body) {
  // Solid colliders merge into the body's compound. Triggers and controllers keep an object of
  // their own, even when a trigger belongs to a body.
  const bool solidPart = body && !e.trigger && !e.controller;
  e.body = body;
  e.childIndex = -1;
  e.moving = body != nullptr || e.controller != nullptr;
  e.dynamic = body && !body->kinematic;
  e.detect = body ? body->rb->detectCollisions : true;
  // With no shape the entry stays registered but is in neither Bullet nor the query tree. A later
  // edit that SyncCollider notices sends it through here again.
  if (!ColliderGeometry::BuildShape(e, solidPart)) {
    e.body = nullptr;
    return;
  }
  if (solidPart) {
    // Listed before the rebuild, which makes the compound from this list and gives the part its
    // childIndex.
    body->solids.push_back(&e);
    RebuildBody(*body);
  } else {
    if (body) body->followers.push_back(&e);
    MakeStandalone(e);
  }
  // By now the pose and bounds have been computed, by MakeStandalone or by the body's rebuild, and
  // the tree files the entry by them.
  if (!e.leaf) scene_.Insert(&e, e.layer);
}

// Takes the entry out of Bullet and off its body but leaves its query leaf, which callers remove
// themselves.
void PhysicsWorld::Detach(ColliderEntry& e) {
  if (e.object) RemoveStandalone(e);
  if (BodyEntry* b = e.body) {
    auto drop = [&](std::vector<ColliderEntry*>& v) { v.erase(std::remove(v.begin(), v.end(), &e), v.end()); };
    // A part can be listed without having an index yet, so both are checked. Losing a solid part
    // changes the compound and calls for a rebuild; losing a follower does not.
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
  // Added last, because Bullet reads the shape, pose and flags while adding, and the pair filter
  // reads the tag.
  AddObjectToWorld(*dynamics_, *e.object, e);
  e.proxy = e.object->getBroadphaseHandle();
  // Bullet has just set plain bounds from the shape; a controller needs the wider ones that cover
  // its next move.
  if (e.controller) UpdateStandaloneBounds(e);
  if (e.leaf) scene_.Update(&e);
}

// Bullet's bounds of a standalone object; a controller's cover its next move (ControllerPairs).
void PhysicsWorld::UpdateStandaloneBounds(ColliderEntry& e) {
  if (!e.controller) {
    dynamics_->updateSingleAabb(e.object.get());
    return;
  }
  btVector3 lo, hi;
  ControllerPairs::Bounds(e, lo, hi);
  // updateSingleAabb would replace the wider bounds with the bare shape's, so a controller's box
  // is handed to the broadphase directly. The cached proxy must be the object's current one, as
  // the assert checks.
  e.object->setWorldTransform(e.pose);
  assert(e.proxy == e.object->getBroadphaseHandle());
  broadphase_->setAabb(e.proxy, lo, hi, dispatcher_.get());
}

void PhysicsWorld::RemoveStandalone(ColliderEntry& e) {
  if (!e.object) return;
  dynamics_->removeCollisionObject(e.object.get());
  e.object.reset();
  e.proxy = nullptr;
}

void PhysicsWorld::ReaddStandalone(ColliderEntry& e) {
  if (!e.object) return;
  // Removing the object drops its proxy and pairs, and adding it makes new ones under the present
  // filter and group. The old handle is dead after this, so e.proxy is read again; shape and
  // object are kept.
  dynamics_->removeCollisionObject(e.object.get());
  AddObjectToWorld(*dynamics_, *e.object, e);
  e.proxy = e.object->getBroadphaseHandle();
  if (e.controller) UpdateStandaloneBounds(e);
}

void PhysicsWorld::RebuildCollider(ColliderEntry& e) {
  Collider* c = e.collider;
  // The old object leaves Bullet before Attach builds a new shape, because it still points at the
  // old one. The body is looked up afresh, so a collider given a new parent ends up on the right
  // one.
  Detach(e);
  scene_.Remove(&e);
  ReadFields(e);
  Attach(e, NearestBody(c));
}

void PhysicsWorld::ReattachUnder(Transform* root) {
  for (Collider* c : root->gameObject()->GetComponentsInChildren<Collider>(true)) {
    ColliderEntry* e = c->entry_;
    if (!e || c->world_ != this) continue;
    BodyEntry* want = NearestBody(c);
    // Colliders with a nearer body get the same answer as before and stay. If a car gains a body
    // while its wheel already has one, the wheel's collider is left alone.
    if (want == e->body) continue;
    Detach(*e);
    scene_.Remove(e);
    Attach(*e, want);
  }
}

void PhysicsWorld::StandalonePoseChanged(ColliderEntry& e) {
  e.pose = ColliderGeometry::ShapePose(e);
  // This is a jump, not a controller's own move, so the bounds must not reach along the last one.
  // The caller has checked that e.object exists.
  e.lastMove.setZero();
  ColliderGeometry::ComputeAabb(e);
  e.object->setWorldTransform(e.pose);
  UpdateStandaloneBounds(e);
  scene_.Update(&e);
}

void PhysicsWorld::SyncCollider(ColliderEntry& e) {
  Collider* c = e.collider;
  Transform* t = c->transform();
  const bool trigger = c->isTrigger && !e.character;
  // Scale, parent and pose can only differ from what was read if the transform changed since: a
  // controller synced by its move and again by the step reads its transform once.
  const bool moved = t->poseVersion() != e.poseVersion;
  // Any of these differences may change the shape, the filter or the owning body, so the entry is
  // rebuilt whole. Without a new transform version the scale and parent are not even read.
  if (trigger != e.trigger || !(c->ShapeSpec() == e.spec) || !(c->material == e.material) ||
      (c->gameObject()->layer & 31) != e.layer ||
      (moved && (!(t->lossyScale() == e.scale) || t->parent() != e.lastParent))) {
    RebuildCollider(e);
    return;
  }
  if (!moved) return;
  const Matrix4x4& m = t->localToWorldMatrix();
  // Stored before the matrix test, so a transform that was written with the same pose is not
  // examined again.
  e.poseVersion = t->poseVersion();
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
  // Compound children are placed relative to the centre of mass, not the object's origin. With
  // comLocal (0,1,0), a shape at (0,3,0) in the body's frame becomes a child at (0,2,0).
  btTransform rel = BodyObjectPose(b).inverse() * ColliderGeometry::ShapePose(e);
  rel.setOrigin(rel.getOrigin() - b.comLocal);
  const btTransform& now = b.compound->getChildTransform(e.childIndex);
  // When the body itself moves, its children's matrices change but their offsets do not, apart
  // from rounding. The limit is on squared length, so shifts below about 0.00001 are ignored.
  if ((now.getOrigin() - rel.getOrigin()).length2() < 1e-10f &&
      (now.getRotation() - rel.getRotation()).length2() < 1e-10f)
    return;
  // Moves the one child and refreshes the compound's bounds; mass and centre stay as the last
  // rebuild left them.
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
  // The mass and the empty compound are placeholders until RebuildBody. There is no motion state:
  // poses are written to and read from the body directly.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(static_cast<WorldObjectTag*>(&b));
  b.body->setSleepingThresholds(0.1f, 0.1f);
  b.lastMatrix = rb->transform()->localToWorldMatrix();
  rb->entry_ = &b;
  rb->world_ = this;
  bodies_.push_back(std::move(owned));
  // The settings fill the tag, which the rebuild's filtering reads. Entry and world must also be
  // set by the time of ReattachUnder, or NearestBody would pass this body over.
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
  // Saved on the component, so a body that is taken out and added again carries on at the same
  // speed.
  rb->velocity_ = FromBt(b->body->getLinearVelocity());
  rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
  joints_->DropJointsOf(*b);
  if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
  b->inWorld = false;
  // The parts are copied and the component's pointer cleared first, so NearestBody no longer finds
  // this body and gives each part to one further up, or to none. Detach is avoided because it
  // would rebuild the departing body for each solid part.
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
  // Bullet takes mass 0 as static, so the mass is kept just above it. SyncBody clamps in the same
  // way, or a mass of 0 would look like an edit at each sync.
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

// Rebuilds the compound, mass and flags from the parts and settings; keeps the velocity.
void PhysicsWorld::RebuildBody(BodyEntry& b) {
  if (b.inWorld) dynamics_->removeRigidBody(b.body.get());
  b.inWorld = false;
  // A joint holds its bodies by the centre-of-mass frames it was made with: when this body's
  // centre moves (a collider came on or went off), it is made again from the poses of then.
  if (BodyCompound::Rebuild(b, BodyObjectPose(b), ToBt(gravity_))) joints_->DropJointsOf(b);
  // The body was out of Bullet while its mass and flags changed, since Bullet sorts it by them on
  // adding; the new pairs then go through the present filter.
  AddBodyToWorld(*dynamics_, *b.body, b);
  b.inWorld = true;
  UpdateBodyParts(b);
}

// The query poses of a body's solid parts follow the body; followers follow their transforms.
void PhysicsWorld::UpdateBodyParts(BodyEntry& b) {
  // Bullet's transform for a body sits at the centre of mass, and the children are relative to
  // that, so the product is the shape's world pose.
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
  // Applying the pose to comLocal turns it and then shifts it: an unrotated object at (5,0,0) with
  // comLocal (0,1,0) has its centre at (5,1,0).
  com.setOrigin(obj(b.comLocal));
  if (b.kinematic) {
    // Bullet derives a kinematic body's velocity from the gap between these two transforms.
    // Setting both makes this a plain jump that pushes nothing.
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
    // The velocity is put back only if the body was dynamic before and still is; a switch to or
    // from kinematic does not carry it over.
    if (!wasKinematic && !b.kinematic) {
      b.body->setLinearVelocity(v);
      b.body->setAngularVelocity(w);
    }
  }
  Transform* t = rb->transform();
  const Matrix4x4& m = t->localToWorldMatrix();
  // Step stores the matrix after writing a pose back, so a difference here means the transform was
  // moved from outside the step.
  if (SameMatrix(m, b.lastMatrix)) return;
  b.lastMatrix = m;
  TeleportBody(b, ToBt(t->position()), ToBt(t->rotation()));
}

// ---- the step ----

void PhysicsWorld::FlushPendingNow() {
  // Colliders first: a body rebuilt for them then syncs its own settings.
  std::vector<ColliderEntry*> colliders = std::move(pendingColliders_);
  std::vector<BodyEntry*> bodies = std::move(pendingBodies_);
  // The lists are emptied before the work starts, so anything queued during the syncs waits for
  // the next flush and does not disturb these loops.
  pendingColliders_.clear();
  pendingBodies_.clear();
  for (ColliderEntry* e : colliders) SyncCollider(*e);
  for (BodyEntry* b : bodies) SyncBody(*b);
}

void PhysicsWorld::SyncTransforms() {
  // The full pass below covers whatever was waiting.
  pendingColliders_.clear();
  pendingBodies_.clear();
  // Bodies first: their parts' poses follow them.
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
}

void PhysicsWorld::Step(float dt) {
  // A step of no length does nothing, and so does a call made while a step is running.
  if (dt <= 0.0f || stepping_) return;
  stepping_ = true;
  SyncTransforms();
  scene_.Tidy();

  // Made after the sync, when the bodies stand where their transforms are.
  joints_->MakeWaiting(dt);

  for (auto& bp : bodies_) {
    BodyEntry& b = *bp;
    btRigidBody& body = *b.body;
    if (b.hasMoveTarget) {
      // The target is the object's pose, so it is shifted to the centre of mass before Bullet gets
      // it.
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
    // Dividing slows the body without ever turning it round for any drag of 0 or more: drag 2 and
    // dt 0.02 divide by 1.04, so a speed of 10 becomes about 9.62. Bullet adds gravity during the
    // step, after this damping.
    v /= 1.0f + b.rb->drag * dt;
    w /= 1.0f + b.rb->angularDrag * dt;
    const float maxW = b.rb->maxAngularVelocity;
    // Limits the speed and keeps the axis: 14 against a limit of 7 is halved. Comparing squares
    // avoids the root for bodies under it.
    if (w.length2() > maxW * maxW) w *= maxW / w.length();
    // A factor of 0 on an axis removes the velocity along it, so forces cannot push the body that
    // way.
    body.setLinearVelocity(v * body.getLinearFactor());
    body.setAngularVelocity(w * body.getAngularFactor());
  }

  // Zero sub-steps makes Bullet advance by exactly dt in one go, with no time carried over to the
  // next call.
  dynamics_->stepSimulation(dt, 0, dt);
  joints_->AfterStep();

  // Write poses back: dynamic bodies that moved, kinematic ones placed by MovePosition.
  for (auto& bp : bodies_) {
    BodyEntry& b = *bp;
    Transform* t = b.rb->transform();
    if (b.kinematic) {
      // Without a target, a kinematic body is led by its transform, so there is nothing to write
      // back.
      if (!b.hasMoveTarget) continue;
      b.hasMoveTarget = false;
      t->SetPositionAndRotation(FromBt(b.moveTarget.getOrigin()), FromBt(b.moveTarget.getRotation()));
    } else {
      b.hasMoveTarget = false;
      if (!b.body->isActive()) continue;
      const btTransform& com = b.body->getWorldTransform();
      // Undoes the shift to the centre of mass: a centre at (5,1,0) with comLocal (0,1,0),
      // unrotated, puts the object at (5,0,0).
      const btVector3 origin = com.getOrigin() - com.getBasis() * b.comLocal;
      t->SetPositionAndRotation(FromBt(origin), FromBt(com.getRotation()));
      // Bullet's bounds are those from before the step; controllers find bodies by them.
      if (b.inWorld) dynamics_->updateSingleAabb(b.body.get());
    }
    // Remembered so that the next SyncBody does not take this write for an outside move and
    // teleport the body.
    b.lastMatrix = t->localToWorldMatrix();
    UpdateBodyParts(b);
    for (ColliderEntry* f : b.followers) {
      // Followers are standalone, so Bullet did not carry them along; they are re-posed from the
      // transform that has just moved. Storing the matrices here and for the solid parts spares
      // the next sync the same work.
      f->lastMatrix = f->collider->transform()->localToWorldMatrix();
      if (f->object) StandalonePoseChanged(*f);
    }
    for (ColliderEntry* s : b.solids) s->lastMatrix = s->collider->transform()->localToWorldMatrix();
  }

  joints_->BreakBroken();
  std::vector<ContactTracker::Touch> touches;
  touches_.Collect(*dispatcher_, touches);
  // Cleared before the contact callbacks, which therefore run outside the step. They come last
  // because they may add or remove colliders and bodies, and nothing after them uses the entries.
  stepping_ = false;
  contacts_.EndStep(touches);
}

// ---- joints ----

void PhysicsWorld::AddJoint(Joint* j) { joints_->Add(j); }

void PhysicsWorld::RemoveJoint(Joint* j) { joints_->Remove(j); }

// ---- character controller support ----

const std::vector<ColliderEntry*>& PhysicsWorld::ControllerCandidates(const ColliderEntry& self, const btVector3& mn,
                                                                     const btVector3& mx) {
  // The list is a member reused by each call, so the returned reference holds this controller's
  // result only until the next one.
  ControllerPairs::Candidates(self, mn, mx, contactMask_[static_cast<size_t>(self.layer)], scene_, ignored_,
                              controllerCandidates_);
  return controllerCandidates_;
}

void PhysicsWorld::PlaceController(ColliderEntry& self, const btVector3& centre) {
  Transform* t = self.collider->transform();
  // Measured before the pose changes, to carry the transform along. With the shape's centre at
  // (0,1,0) over an object at the origin, a move to (2,1,0) puts the object at (2,0,0) and
  // lastMove is (2,0,0).
  const btVector3 offset = self.pose.getOrigin() - ToBt(t->position());
  self.lastMove = centre - self.pose.getOrigin();
  self.pose.setOrigin(centre);
  ColliderGeometry::ComputeAabb(self);
  if (self.object) {
    self.object->setWorldTransform(self.pose);
    UpdateStandaloneBounds(self);
  }
  scene_.Update(&self);
  // Only this move touched the transform since the sync checked it: its scale and parent stand.
  const bool untouched = t->poseVersion() == self.poseVersion;
  t->SetPosition(FromBt(centre - offset));
  // Stored so that the next sync sees no outside move, which would go through
  // StandalonePoseChanged and clear lastMove.
  self.lastMatrix = t->localToWorldMatrix();
  // If something else had touched the transform, the old version is kept, and the next sync checks
  // scale and parent again.
  if (untouched) self.poseVersion = t->poseVersion();
}

// ---- queries ----

bool PhysicsWorld::Triggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// Queries see the world as it is now: moved transforms and colliders added this frame.
void PhysicsWorld::PrepareQuery() {
  // The full sync walks all bodies and colliders for each query, so it depends on the setting;
  // without it, just the entries still pending are brought up to date.
  if (autoSyncTransforms) SyncTransforms();
  FlushPending();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction q, RaycastHit* hit) {
  SceneQueries::Cast c;
  // Tested before PrepareQuery, so a cast that is refused costs no sync. The other casts follow
  // the same order.
  if (!SceneQueries::MakeCast(origin, direction, maxDistance, layerMask, c)) return false;
  PrepareQuery();
  c.triggers = Triggers(q);
  return queries_.Nearest(c, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction q) {
  SceneQueries::Cast c;
  if (!SceneQueries::MakeCast(origin, direction, maxDistance, layerMask, c)) return {};
  PrepareQuery();
  c.triggers = Triggers(q);
  return queries_.All(c);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction q, RaycastHit* hit) {
  SceneQueries::Cast c;
  if (!SceneQueries::MakeSphereCast(origin, radius, direction, maxDistance, layerMask, c)) return false;
  PrepareQuery();
  c.triggers = Triggers(q);
  return queries_.Nearest(c, hit);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, int layerMask, QueryTriggerInteraction q) {
  SceneQueries::Cast c;
  if (!SceneQueries::MakeSphereCast(origin, radius, direction, maxDistance, layerMask, c)) return {};
  PrepareQuery();
  c.triggers = Triggers(q);
  return queries_.All(c);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction q) {
  // Written this way round to turn away NaN as well as negative radii; a radius of 0 is let
  // through.
  if (!(radius >= 0.0f)) return {};
  PrepareQuery();
  return queries_.OverlapSphere(center, radius, layerMask, Triggers(q));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggerInteraction q) {
  PrepareQuery();
  return queries_.OverlapBox(center, halfExtents, orientation, layerMask, Triggers(q));
}

bool PhysicsWorld::ColliderRaycast(const Collider* c, const Ray& ray, float maxDistance, RaycastHit& hit) {
  FlushPending();
  ColliderEntry* e = c->entry_;
  // The negated test also refuses a NaN distance. The entry is read after the flush, and a
  // collider outside the world is not hit.
  if (!e || !(maxDistance > 0.0f)) return false;
  // Syncs this one collider even when autoSyncTransforms is off, so its own edits count at once.
  SyncCollider(*e);
  return SceneQueries::ColliderRaycast(*e, ray, maxDistance, hit);
}

Vector3 PhysicsWorld::ColliderClosestPoint(const Collider* c, const Vector3& p) {
  FlushPending();
  ColliderEntry* e = c->entry_;
  // A collider outside the world has no shape to measure, so the point itself comes back.
  if (!e) return p;
  SyncCollider(*e);
  return SceneQueries::ClosestPoint(*e, p);
}

}  // namespace engine
