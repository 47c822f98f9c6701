#pragma once
#include <vector>

#include "engine/physics/PhysicsEntries.h"

namespace engine {

class IgnoredPairs;
class QueryScene;

// Keeps each character controller's list of what the broadphase finds near it (its
// `neighbours`), so a move looks through a handful of pairs instead of walking the trees: the
// broadphase adds a pair when two leaves come to overlap and drops it some time after they part,
// so the list is a superset of what overlaps the controller's leaf.
class ControllerPairs : public btOverlappingPairCallback {
 public:
  // Pairs the broadphase should keep for controllers (the world's contact filter keeps the rest;
  // the narrowphase skips these unless the filter allows them too).
  static bool Wanted(const WorldObjectTag& a, const WorldObjectTag& b);
  // The box of everything a controller's move from `start` to `end` could touch.
  static void MoveBox(const ColliderEntry& controller, const btVector3& start, const btVector3& end, btVector3& lo,
                      btVector3& hi);
  // The controller's broadphase bounds: the box of a move like its last one, so that the next
  // move's box usually stays inside its (fattened) leaf.
  static void Bounds(const ColliderEntry& controller, btVector3& lo, btVector3& hi);
  // Whether the box lies inside the controller's broadphase leaf, so that its neighbours hold
  // everything the box can touch.
  static bool Covers(const ColliderEntry& controller, const btVector3& mn, const btVector3& mx);

  // Starts loading what Candidates reads (the neighbours' records and the controller's leaf),
  // so those loads overlap the work before it: in a crowd they are rarely in cache.
  static void Prefetch(const ColliderEntry& controller);

  // Solid colliders on the `layers` the controller touches whose bounds overlap the box (never
  // itself, colliders in its own hierarchy nor ignored ones), by instance id: from its
  // neighbours when its leaf covers the box, else from the query trees.
  static void Candidates(const ColliderEntry& controller, const btVector3& mn, const btVector3& mx, uint32_t layers,
                         const QueryScene& scene, const IgnoredPairs& ignored, std::vector<ColliderEntry*>& out);

  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
  void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher* dispatcher) override;
  // The pair cache removes those pairs one by one first.
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
};

}  // namespace engine
