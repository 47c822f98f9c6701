#pragma once
// The physics world's records of colliders and bodies. Internal to engine/physics: they hold the
// Bullet objects and the world-space primitive data that queries use.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class CharacterController;
class Transform;
struct BodyEntry;

// User pointer of every Bullet object the world makes; the broadphase filter reads it.
struct WorldObjectTag {
  enum class Kind : uint8_t { Collider, Body };
  Kind kind = Kind::Collider;
  bool character = false;  // a character controller's collider
  int layer = 0;
  bool trigger = false;     // no contact response
  bool dynamic = false;     // a non-kinematic body
  bool moving = false;      // part of a body or a character controller (not static geometry)
  bool detect = true;       // takes part in contacts at all
  int ignoreCount = 0;      // IgnoreCollision pairs of the collider (of a body: of its solid parts)
};

// Laid out for the crowd: a character controller's move reads its neighbours' tag, bounds and
// primitive, so those come first and fill the first three cache lines; what only a sync or a
// rebuild reads comes after.
struct alignas(64) ColliderEntry : WorldObjectTag {
  btVector3 aabbMin, aabbMax;
  uint32_t id = 0;  // the collider's instance id

  // World-space primitive for queries: the pose of the shape's centre, and its dimensions.
  ColliderShapeKind kind = ColliderShapeKind::Box;
  bool hull = false;                 // mesh used as a convex hull
  int axis = 1;                      // capsule axis in the pose frame
  btTransform pose = btTransform::getIdentity();
  btVector3 half{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;               // sphere, capsule
  float halfHeight = 0.0f;           // capsule: half the segment between the cap centres
  int treeLayer = -1;

  BodyEntry* body = nullptr;  // the attached body (solid parts sit in its compound)
  CharacterController* controller = nullptr;
  btDbvtNode* leaf = nullptr;
  std::unique_ptr<btCollisionObject> object;  // standalone objects only (not a body's solid part)

  btVector3 lastMove{0, 0, 0};               // controllers: their last move, for their bounds
  std::vector<WorldObjectTag*> neighbours;  // controllers: what the broadphase pairs them with
  uint64_t handle = 0;  // instance id and generation, for the ignored pairs
  int childIndex = -1;  // index in the body's compound; -1 when standalone
  // The standalone object's broadphase handle (made again when it is added again), so a move
  // reaches it without loading the object.
  btBroadphaseProxy* proxy = nullptr;

  // What the shape was built from; compared each step to notice edits. A sync of an unmoved
  // transform reads the tag's line and these two: the shape description, then the version, the
  // material and the collider itself.
  alignas(64) ColliderShapeSpec spec;
  uint64_t poseVersion = 0;  // the transform's poseVersion when scale, parent and lastMatrix were read
  PhysicMaterial material;
  Collider* collider = nullptr;
  // A controller's move writes the matrix and reads the leaf's box: one line each.
  alignas(64) Matrix4x4 lastMatrix;
  btDbvtVolume leafBox;  // the query leaf's box (QueryScene keeps it), so a move need not load the leaf
  Vector3 scale{1, 1, 1};
  Transform* lastParent = nullptr;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;

  btVector3 CapsuleAxis() const { return pose.getBasis().getColumn(axis); }
};

struct BodyEntry : WorldObjectTag {
  Rigidbody* rb = nullptr;
  uint32_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderEntry*> solids;    // compound children, in order
  std::vector<ColliderEntry*> followers;  // triggers riding on the body
  btVector3 comLocal{0, 0, 0};  // centre of mass in the body object's frame (rotation only)
  btVector3 localInertia{0, 0, 0};
  bool inWorld = false;

  // Settings as last applied.
  float mass = 1.0f;
  bool kinematic = false;
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode cdMode = CollisionDetectionMode::Discrete;
  bool detectCollisions = true;
  Matrix4x4 lastMatrix;

  btVector3 pendingAcceleration{0, 0, 0};
  btVector3 pendingAngularAcceleration{0, 0, 0};
  bool hasMoveTarget = false;
  btTransform moveTarget = btTransform::getIdentity();  // object pose (not centre of mass)
  btVector3 velocityBeforeStep{0, 0, 0};
};

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

}  // namespace engine
