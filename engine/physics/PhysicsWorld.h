#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ControllerPairs.h"
#include "engine/physics/IgnoredPairs.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/QueryScene.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SceneQueries.h"
#include "engine/physics/TouchCollector.h"
#include "engine/runtime/RuntimeSystem.h"

namespace engine {

class Joint;

// The physics of one runtime (Runtime::Current()->System<PhysicsWorld>(), made on first use):
// a Bullet world for bodies and contacts plus per-layer query trees. Components register in
// OnEnable and leave in OnDisable.
//
// Each fixed step (after FixedUpdate): field and transform edits are picked up (colliders whose
// transform moved, bodies moved by hand), Bullet steps once, dynamic bodies write their pose to
// their transforms, then contact callbacks go out. Queries see the world as of the last step or
// SyncTransforms(), plus every character controller move and body teleport made since (those
// update the world at once) and the fields of colliders added since; autoSyncTransforms syncs
// everything before every query instead.
class PhysicsWorld : public RuntimeSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Get();   // the current runtime's world
  static PhysicsWorld* Find();  // the current runtime's world if it exists

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = false;

  // The contact matrix starts from the layer table and may be changed per runtime.
  bool LayersTouch(int a, int b) const { return (ContactMask(a) >> (b & 31)) & 1u; }
  uint32_t ContactMask(int layer) const { return contactMask_[static_cast<size_t>(layer & 31)]; }
  void SetLayersTouch(int a, int b, bool touch);
  void IgnoreCollision(const Collider* a, const Collider* b, bool ignore);
  bool IsIgnored(const Collider* a, const Collider* b) const;
  // A collider is being destroyed: its ignored pairs go with it (its id will be reused).
  static void ColliderDestroyed(const Collider* c);

  void SyncTransforms();
  // Applies field edits made to colliders and bodies added since the last sync, so that
  // "AddComponent, set its size, cast a ray" works within one frame. Queries call it.
  void FlushPending() {
    if (!pendingColliders_.empty() || !pendingBodies_.empty()) FlushPendingNow();
  }
  // One physics step: sync, simulate, write back, joints, contact callbacks.
  void Step(float dt);
  void OnFixedStep(float dt) override { Step(dt); }

  // ---- queries (see Physics.h for the contract) ----
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction q, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     int layerMask, QueryTriggerInteraction q);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
                  QueryTriggerInteraction q, RaycastHit* hit);
  std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                        float maxDistance, int layerMask, QueryTriggerInteraction q);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q);
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                    int layerMask, QueryTriggerInteraction q);
  bool ColliderRaycast(const Collider* c, const Ray& ray, float maxDistance, RaycastHit& hit);
  Vector3 ColliderClosestPoint(const Collider* c, const Vector3& p);

  // ---- registration, from the components ----
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c, bool notifyContacts);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  // Applies edits of this component's fields and transform now.
  void SyncCollider(ColliderEntry& e);
  void SyncBody(BodyEntry& b);

  // ---- for the character controller ----
  // Solid colliders the controller's layer touches whose leaves overlap the box (never itself
  // nor colliders in its own hierarchy), in a buffer of the world's that the next call refills:
  // a move is done with them before its hit callbacks may move another controller, and one
  // buffer for all stays in cache where each controller's own would not.
  const std::vector<ColliderEntry*>& ControllerCandidates(const ColliderEntry& self, const btVector3& mn,
                                                          const btVector3& mx);
  // Puts the controller's capsule centre at `centre`, moving its transform with it.
  void PlaceController(ColliderEntry& self, const btVector3& centre);

  // ---- for bodies and joints ----
  void TeleportBody(BodyEntry& b, const btVector3& objectPosition, const btQuaternion& objectRotation);
  btTransform BodyObjectPose(const BodyEntry& b) const;
  BodyEntry* BodyOf(const Rigidbody* rb) const;
  btDiscreteDynamicsWorld& bullet() { return *dynamics_; }
  ContactTracker& contacts() { return contacts_; }
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

 private:
  struct Filter;
  struct Dispatcher;
  bool PairAllowed(const WorldObjectTag& a, const WorldObjectTag& b) const;
  bool Triggers(QueryTriggerInteraction q) const;
  void PrepareQuery();

  BodyEntry* NearestBody(const Collider* c) const;
  void Attach(ColliderEntry& e, BodyEntry* body);
  void Detach(ColliderEntry& e);
  void ReattachUnder(Transform* root);
  void RebuildCollider(ColliderEntry& e);
  void MakeStandalone(ColliderEntry& e);
  void RemoveStandalone(ColliderEntry& e);
  void UpdateStandaloneBounds(ColliderEntry& e);
  void ReaddStandalone(ColliderEntry& e);
  void StandalonePoseChanged(ColliderEntry& e);
  void RebuildBody(BodyEntry& b);
  void ApplyBodySettings(BodyEntry& b);
  void UpdateBodyParts(BodyEntry& b);
  void ChildPoseChanged(ColliderEntry& e);
  void FlushPendingNow();

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> contactMask_{};
  IgnoredPairs ignored_;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<JointSet> joints_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<ControllerPairs> controllerPairs_;

  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<ColliderEntry*> pendingColliders_;
  std::vector<BodyEntry*> pendingBodies_;
  std::vector<ColliderEntry*> controllerCandidates_;
  QueryScene scene_;
  SceneQueries queries_{scene_};
  TouchCollector touches_;
  ContactTracker contacts_;
  bool stepping_ = false;
};

}  // namespace engine
