/*
 * Turns Bullet's contact manifolds into touches between colliders. Each close enough contact point
 * is traced to the two collider entries it belongs to, the pair is put in id order, and slots_
 * finds or creates its Touch in the output. Solid points then add their position, normal and
 * impulse to that Touch, seen from the collider with the lower id.
 */
#include "engine/physics/TouchCollector.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine {

namespace {

// Contact points further apart than this do not count as touching.
constexpr float kContactOffset = 0.01f;

// Relies on the user pointer being null or a WorldObjectTag.
const WorldObjectTag* TouchTagOf(const btCollisionObject* o) {
  return static_cast<const WorldObjectTag*>(o->getUserPointer());
}

// Maps a child index to the body's solid. An index out of range is still unambiguous when the body
// has a single solid; otherwise the point has no owner and is skipped.
ColliderEntry* Part(const WorldObjectTag* t, int childIndex) {
  if (!t) return nullptr;
  if (t->kind == WorldObjectTag::Kind::Collider) return const_cast<ColliderEntry*>(static_cast<const ColliderEntry*>(t));
  const auto* b = static_cast<const BodyEntry*>(t);
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->solids.size()) return b->solids[static_cast<size_t>(childIndex)];
  return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

Vector3 VelocityBeforeStep(const ColliderEntry* e) {
  if (e->controller) return e->controller->velocity();
  // A dynamic body's current velocity already includes the step's collision response, so the saved
  // one is used.
  if (e->body && !e->body->kinematic) return FromBt(e->body->velocityBeforeStep);
  if (e->body) return FromBt(e->body->body->getLinearVelocity());
  return Vector3::zero();
}

}  // namespace

void TouchCollector::Collect(btDispatcher& dispatcher, std::vector<ContactTracker::Touch>& out) {
  // Slots index the out vector of one call, so they must not outlive it.
  slots_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const WorldObjectTag* t0 = TouchTagOf(m->getBody0());
    const WorldObjectTag* t1 = TouchTagOf(m->getBody1());
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kContactOffset) continue;
      ColliderEntry* c0 = Part(t0, p.m_index0);
      ColliderEntry* c1 = Part(t1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool swap = c0->id > c1->id;
      ColliderEntry* a = swap ? c1 : c0;
      ColliderEntry* b = swap ? c0 : c1;
      const bool trigger = a->trigger || b->trigger;
      // Ids 9 and 4 give the key 4 << 32 | 9 whichever body comes first.
      const auto [it, added] = slots_.try_emplace(Key{static_cast<uint64_t>(a->id) << 32 | b->id, trigger}, out.size());
      if (added) {
        ContactTracker::Touch t;
        t.a = a->collider;
        t.b = b->collider;
        t.trigger = trigger;
        t.velocityA = VelocityBeforeStep(a);
        t.velocityB = VelocityBeforeStep(b);
        out.push_back(std::move(t));
      }
      if (trigger) continue;
      ContactTracker::Touch& t = out[it->second];
      // Bullet's normal points from B towards A, so it is flipped when a is Bullet's second body.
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

}  // namespace engine
