#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderEntry;

enum class ColliderShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape in its object's local space, before the object's scale: what its fields
// say. The physics world compares it each step to notice edits.
struct ColliderShapeSpec {
  ColliderShapeKind kind = ColliderShapeKind::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule, end to end
  int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
  const std::vector<Vector3>* vertices = nullptr;  // mesh
  const std::vector<int>* triangles = nullptr;
  uint32_t meshVersion = 0;
  bool convex = false;
  bool operator==(const ColliderShapeSpec&) const = default;
};

// Base of every collider. A collider takes part in physics while it is enabled and its object
// is active: static when no Rigidbody is on its object or a parent, else part of that body
// (triggers follow the body without adding to its shape). The layer is the object's layer.
class Collider : public Behaviour {
  ENGINE_COMPONENT(Collider, Behaviour)

 public:
  ~Collider() override;

  bool isTrigger = false;
  PhysicMaterial material;

  // The enabled Rigidbody on this object or the nearest parent that has one.
  Rigidbody* attachedRigidbody() const;
  // World-space axis-aligned box round the collider (centre and zero size when not in the world).
  Bounds bounds() const;
  // The point of the collider nearest to `position` (the position itself when inside).
  Vector3 ClosestPoint(const Vector3& position) const;
  // A ray against this collider alone.
  bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;

  virtual ColliderShapeSpec ShapeSpec() const = 0;
  bool inWorld() const { return entry_ != nullptr; }

 protected:
  PhysicsWorld* physicsWorld() const { return world_; }
  ColliderEntry* physicsEntry() const { return entry_; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
