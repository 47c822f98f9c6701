#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // points from the other collider towards this one
  float separation = 0.0f;  // negative when overlapping
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a behaviour learns about a collision with another collider: the other side, where they
// touch and how fast they met. Valid during the callback only.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its attached body, if any
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 relativeVelocity;          // the other's velocity minus this one's, before the step
  Vector3 impulse;                   // total impulse the solver applied at the contacts
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
