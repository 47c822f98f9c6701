/*
 * Passes the static scene queries and settings on to the current runtime's PhysicsWorld and keeps
 * no state of its own. The overloads narrow to a few world calls: a Ray is split into origin and
 * direction, a segment becomes a direction and a length, and a missing RaycastHit is passed as a
 * null pointer. Syncing, mask tests and the order of results are handled by the world, so a change
 * to those belongs there.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up again on each call instead of being kept in a static: a kept reference would go stale
// once another runtime takes over.
PhysicsWorld& W() { return PhysicsWorld::Get(); }
}  // namespace

Vector3 Physics::gravity() { return W().gravity(); }
void Physics::SetGravity(const Vector3& g) { W().SetGravity(g); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { W().queriesHitTriggers = value; }
bool Physics::autoSyncTransforms() { return W().autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool value) { W().autoSyncTransforms = value; }
void Physics::SyncTransforms() { W().SyncTransforms(); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) { W().SetLayersTouch(layer1, layer2, !ignore); }
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !W().LayersTouch(layer1, layer2); }
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { W().IgnoreCollision(a, b, ignore); }
// A null on either side answers false here, before the world builds a handle from the pointer.
bool Physics::GetIgnoreCollision(Collider* a, Collider* b) { return a && b && W().IsIgnored(a, b); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return W().Raycast(origin, direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  return W().Raycast(origin, direction, maxDistance, layerMask, q, &hitInfo);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return W().Raycast(ray.origin, ray.direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return W().Raycast(ray.origin, ray.direction, maxDistance, layerMask, q, &hitInfo);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  return W().RaycastAll(origin, direction, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return W().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction q) {
  // The direction is left unnormalised and its length doubles as the cast's reach, which ends the
  // ray at `end`. From (0,0,0) to (3,0,4) the direction is (3,0,4) and the reach 5.
  const Vector3 d = end - start;
  return W().Raycast(start, d, d.magnitude(), layerMask, q, nullptr);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction q) {
  const Vector3 d = end - start;
  return W().Raycast(start, d, d.magnitude(), layerMask, q, &hitInfo);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return W().SphereCast(origin, radius, direction, maxDistance, layerMask, q, &hitInfo);
}
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return W().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
  return W().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, q, &hitInfo);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return W().SphereCastAll(origin, radius, direction, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction q) {
  return W().SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  return W().OverlapSphere(position, radius, layerMask, q);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
  return W().OverlapBox(center, halfExtents, orientation, layerMask, q);
}
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
  // Builds the full, sorted overlap list just to see whether it is empty, so it costs as much as
  // OverlapSphere. A negative or NaN radius gives an empty list and so false. The default masks
  // differ: with them, a collider on layer 2 is found by OverlapSphere but not by this.
  return !W().OverlapSphere(position, radius, layerMask, q).empty();
}

}  // namespace engine
