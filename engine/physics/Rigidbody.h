#pragma once
#include "engine/math/Quaternion.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

class PhysicsWorld;
struct BodyEntry;

// Force: a force in newtons over the step. Acceleration: the same regardless of mass.
// Impulse: a change of momentum now. VelocityChange: a change of velocity now.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Bit flags; world axes.
enum class RigidbodyConstraints {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Discrete is the cheap default; the continuous modes sweep fast bodies between steps.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// A physics body for the colliders on its object and on children without a body of their own.
// Dynamic bodies move under forces and write their pose back to the transform after each step;
// kinematic ones follow their transform (or MovePosition/MoveRotation) and push dynamic ones.
// The centre of mass is the volume centre of its solid colliders; the body touches other layers
// as its own object's layer does (children's layers count for queries only). Drag scales the
// velocity by 1 / (1 + drag * dt) each step. Field edits take effect at the next step or the
// next call on the body.
class Rigidbody : public Behaviour {
  ENGINE_COMPONENT(Rigidbody, Behaviour)

 public:
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;          // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  float maxAngularVelocity = 7.0f;  // radians per second
  bool detectCollisions = true;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);
  // The body's pose (the transform's after each step). Setting it teleports the body and its
  // transform now.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Moves the body to the pose during the next step: kinematic bodies sweep there and push what
  // is in the way; dynamic ones are placed there.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);
  Vector3 worldCenterOfMass() const;
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Forces and impulses act on dynamic bodies only; Impulse and VelocityChange change the
  // velocity at once, Force and Acceleration during the next step.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // A push away from `explosionPosition` applied at the body's point nearest to it, scaled by
  // 1 - distance / radius (no push beyond the radius; radius 0 pushes fully at any distance).
  // The direction is taken from a centre lowered by `upwardsModifier`, which lifts bodies.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* LiveWorld() const;  // the world after applying pending field edits, or null
  PhysicsWorld* world_ = nullptr;
  BodyEntry* entry_ = nullptr;
  Vector3 velocity_;  // kept while the body is out of the world
  Vector3 angularVelocity_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ForceMode, {"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5})
ENGINE_ENUM_NAMES(engine::RigidbodyConstraints, {"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4},
                  {"FreezePositionZ", 8}, {"FreezeRotationX", 16}, {"FreezeRotationY", 32},
                  {"FreezeRotationZ", 64}, {"FreezePosition", 14}, {"FreezeRotation", 112}, {"FreezeAll", 126})
ENGINE_ENUM_NAMES(engine::CollisionDetectionMode, {"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2},
                  {"ContinuousSpeculative", 3})
