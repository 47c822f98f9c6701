/*
 * Builds small named scene objects for the physics tests and records the contact callbacks they
 * receive. A test creates objects, adds a recorder, runs frames and then reads the recorder's
 * lists. Enters and exits share one list in arrival order, while stays go to another, so a long
 * contact does not disturb exact comparisons.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// The size is given as full edge lengths, and no Rigidbody is added, so the box is static unless a
// test adds one.
inline engine::GameObject* Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                               int layer = 0) {
  auto* go = engine::GameObject::Create(name);
  go->layer = layer;
  go->transform()->SetPosition(position);
  go->AddComponent<engine::BoxCollider>()->size = size;
  return go;
}

inline engine::GameObject* Ball(const std::string& name, const engine::Vector3& position, float radius,
                                bool body = true) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->AddComponent<engine::SphereCollider>()->radius = radius;
  // Without a body the ball is a static collider, or part of a parent's body once it is attached
  // to one.
  if (body) go->AddComponent<engine::Rigidbody>();
  return go;
}

// A floor whose top face is at y = 0.
inline engine::GameObject* Floor(float size = 40.0f) {
  return Box("Floor", {0, -0.5f, 0}, {size, 1, size});
}

// Writes every contact callback it gets as "<event> <other object>".
class ContactRecorder : public engine::Behaviour {
  ENGINE_COMPONENT(ContactRecorder, engine::Behaviour)

 public:
  std::vector<std::string> events;
  std::vector<engine::Collision> collisions;
  void OnTriggerEnter(engine::Collider* other) override { events.push_back("TriggerEnter " + other->name()); }
  void OnTriggerStay(engine::Collider* other) override { stays.push_back(other->name()); }
  void OnTriggerExit(engine::Collider* other) override { events.push_back("TriggerExit " + other->name()); }
  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back("CollisionEnter " + c.gameObject->name);
    // Stores a copy, so normals and speeds can be read after the callback has returned.
    collisions.push_back(c);
  }
  void OnCollisionExit(const engine::Collision& c) override { events.push_back("CollisionExit " + c.gameObject->name); }
  std::vector<std::string> stays;
};

// Destroys whatever enters its trigger, at once.
class Eater : public ContactRecorder {
  ENGINE_COMPONENT(Eater, ContactRecorder)

 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace physics_test
