#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class GameObject;
class Transform;

// Where the last Move touched something: Sides (walls), Above (ceilings), Below (ground).
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController;

// One contact of a Move, delivered to the controller's object (OnControllerColliderHit) after
// the move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 moveDirection;
  float moveLength = 0.0f;
};

// An upright capsule moved by Move(displacement): collide-and-slide against the solid colliders
// its layer touches, climbing steps up to stepOffset, walking slopes up to slopeLimit and keeping
// skinWidth of clearance. It does not rotate with its transform and pushes nothing; rigid bodies
// collide with it as with a kinematic body, and it enters triggers.
class CharacterController : public Collider {
  ENGINE_COMPONENT(CharacterController, Collider)

 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  float slopeLimit = 45.0f;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;

  // Moves by `motion` (metres), sliding along what it meets; the transform follows at once.
  CollisionFlags Move(const Vector3& motion);
  // Moves at `speed` (metres per second) over the frame with gravity; returns isGrounded.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  // Displacement of the last Move divided by the frame time.
  Vector3 velocity() const { return velocity_; }

  ColliderShapeSpec ShapeSpec() const override;
  void OnDisable() override;

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
  float simpleMoveFallSpeed_ = 0.0f;
  bool warnedInactive_ = false;
};

}  // namespace engine
