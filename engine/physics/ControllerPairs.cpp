/*
 * Bullet's broadphase reports when two leaves begin or cease to be paired, and the callbacks here
 * turn those reports into a neighbour list on each controller's entry. Candidates reads that list
 * for a move once Covers has shown that the move's box lies inside the controller's leaf, and
 * otherwise asks the query scene. MoveBox also sizes the broadphase bounds, through Bounds, which
 * is what makes the covered case likely. The lists live on the collider entries, so the class
 * keeps no state of its own here.
 */
#include "engine/physics/ControllerPairs.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/IgnoredPairs.h"
#include "engine/physics/QueryScene.h"

namespace engine {

namespace {

// Both casts are unchecked: the proxy's client object must be a collision object whose user
// pointer was stored as a WorldObjectTag pointer.
WorldObjectTag* TagOf(const btBroadphaseProxy* p) {
  return static_cast<WorldObjectTag*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
}

// Gives null for a body's tag and for a collider without a controller, so the callbacks below keep
// lists for controllers only.
ColliderEntry* AsController(WorldObjectTag* t) {
  if (!t || t->kind != WorldObjectTag::Kind::Collider) return nullptr;
  auto* e = static_cast<ColliderEntry*>(t);
  return e->controller ? e : nullptr;
}

bool IsController(const WorldObjectTag& t) { return t.character; }

}  // namespace

// One controller in the pair is enough, but a trigger on either side rules the pair out;
// Candidates would skip a trigger anyway.
bool ControllerPairs::Wanted(const WorldObjectTag& a, const WorldObjectTag& b) {
  return (IsController(a) || IsController(b)) && !a.trigger && !b.trigger;
}

void ControllerPairs::MoveBox(const ColliderEntry& controller, const btVector3& start, const btVector3& end,
                              btVector3& lo, btVector3& hi) {
  const CharacterController& cc = *controller.controller;
  // The floor keeps some margin round the capsule even when skinWidth is zero or negative.
  const float skin = std::max(cc.skinWidth, 1e-3f);
  const float r = controller.radius + skin;
  const float h = controller.halfHeight;
  // The skin counts twice, in r and in reach. With radius 0.5, halfHeight 0.5, skin 0.08 and
  // stepOffset 0.3, r is 0.58 and reach 0.13, so the sides grow by 0.71, the bottom by 1.21 and
  // the top by 1.51.
  const float reach = 0.05f + skin;
  lo = start;
  hi = start;
  lo.setMin(end);
  hi.setMax(end);
  lo -= btVector3(r + reach, h + r + reach, r + reach);
  hi += btVector3(r + reach, h + r + reach + std::max(cc.stepOffset, 0.0f), r + reach);
}

void ControllerPairs::Bounds(const ColliderEntry& controller, btVector3& lo, btVector3& hi) {
  const btVector3 c = controller.pose.getOrigin();
  // The last move serves as the forecast: after a move of (1, 0, 0) the box reaches 1 further
  // along +x than the standing controller needs.
  MoveBox(controller, c, c + controller.lastMove, lo, hi);
}

bool ControllerPairs::Covers(const ColliderEntry& controller, const btVector3& mn, const btVector3& mx) {
  if (!controller.object) return false;
  // The cast holds only while the world runs on the dynamic tree broadphase. An entry with no
  // proxy or leaf gives false, which sends Candidates to the query trees.
  const auto* proxy = static_cast<const btDbvtProxy*>(controller.proxy);
  if (!proxy || !proxy->leaf) return false;
  const btDbvtVolume& leaf = proxy->leaf->volume;
  const btVector3 &lo = leaf.Mins(), &hi = leaf.Maxs();
  return lo.x() <= mn.x() && lo.y() <= mn.y() && lo.z() <= mn.z() && hi.x() >= mx.x() && hi.y() >= mx.y() &&
         hi.z() >= mx.z();
}

void ControllerPairs::Prefetch(const ColliderEntry& controller) {
  for (const WorldObjectTag* t : controller.neighbours) __builtin_prefetch(t);
  if (!controller.object) return;
  if (const auto* proxy = static_cast<const btDbvtProxy*>(controller.proxy))
    __builtin_prefetch(proxy->leaf);
}

void ControllerPairs::Candidates(const ColliderEntry& self, const btVector3& mn, const btVector3& mx, uint32_t layers,
                                 const QueryScene& scene, const IgnoredPairs& ignored,
                                 std::vector<ColliderEntry*>& out) {
  out.clear();
  const Transform* own = self.collider->transform();
  const bool parent = own->childCount() > 0;  // else nothing can sit in its hierarchy
  auto consider = [&](ColliderEntry* e) {
    if (e == &self || e->trigger || !e->detect || !((layers >> e->layer) & 1u)) return;
    // An ignored pair is counted on both of its handles, so a zero on either side already rules it
    // out and saves the hash look-up.
    if (self.ignoreCount && e->ignoreCount && ignored.Has(self.handle, e->handle)) return;
    if (parent) {
      const Transform* t = e->collider->transform();
      // A transform without a parent cannot sit below own, so IsChildOf is asked only about the
      // others.
      if (t != own && t->parent() && t->IsChildOf(own)) return;
    }
    // The move's exact tests read the pose and the dimensions, the record's next two lines.
    __builtin_prefetch(reinterpret_cast<const char*>(e) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(e) + 128);
    out.push_back(e);
  };
  if (Covers(self, mn, mx)) {
    // Everything the box can touch overlaps the controller's broadphase leaf, so it is paired.
    auto near = [&](ColliderEntry* e) {
      if (e->aabbMin.x() <= mx.x() && e->aabbMax.x() >= mn.x() && e->aabbMin.y() <= mx.y() &&
          e->aabbMax.y() >= mn.y() && e->aabbMin.z() <= mx.z() && e->aabbMax.z() >= mn.z())
        consider(e);
    };
    for (WorldObjectTag* t : self.neighbours) {
      // A body is paired as a whole, so its solids are tested against the box one by one.
      if (t->kind == WorldObjectTag::Kind::Collider)
        near(static_cast<ColliderEntry*>(t));
      else
        for (ColliderEntry* s : static_cast<BodyEntry*>(t)->solids) near(s);
    }
  } else {
    scene.Box(layers, mn, mx, consider);
  }
  // Neither the trees' nor the pairs' order is stable; the controller wants one.
  std::sort(out.begin(), out.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
}

// When both sides are controllers, each gets the other in its list. No pair object is made here,
// hence the null result.
btBroadphasePair* ControllerPairs::addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
  WorldObjectTag* a = TagOf(p0);
  WorldObjectTag* b = TagOf(p1);
  if (ColliderEntry* c = AsController(a)) c->neighbours.push_back(b);
  if (ColliderEntry* c = AsController(b)) c->neighbours.push_back(a);
  return nullptr;
}

void* ControllerPairs::removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) {
  WorldObjectTag* a = TagOf(p0);
  WorldObjectTag* b = TagOf(p1);
  auto drop = [](ColliderEntry* c, WorldObjectTag* other) {
    auto& v = c->neighbours;
    // Candidates sorts its result, so the list's order is free: the last entry fills the gap and
    // nothing shifts. One entry goes per call, matching the one added per pair.
    auto it = std::find(v.begin(), v.end(), other);
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
  };
  if (ColliderEntry* c = AsController(a)) drop(c, b);
  if (ColliderEntry* c = AsController(b)) drop(c, a);
  return nullptr;
}

}  // namespace engine
