#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsFixtures.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

namespace collider_edits_test {

using engine::GameObject;
using engine::Vector3;

// What the world holds for a collider, as seen from outside: the distance a ray from the origin
// along +z hits it at (-1 for no hit) and the friction of its Bullet object.
struct Seen {
  float distance = -1.0f;
  float friction = -1.0f;
};

Seen Look(engine::Collider* c) {
  Seen s;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, ~(1 << 5), engine::QueryTriggerInteraction::Ignore) &&
      hit.collider == c)
    s.distance = hit.distance;
  const auto& objects = engine::PhysicsWorld::Get().bullet().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const auto* tag = static_cast<const engine::WorldObjectTag*>(objects[i]->getUserPointer());
    if (tag && tag->kind == engine::WorldObjectTag::Kind::Collider &&
        static_cast<const engine::ColliderEntry*>(tag)->collider == c)
      s.friction = objects[i]->getFriction();
  }
  return s;
}

struct EditCase {
  std::string name;
  std::function<engine::Collider*(GameObject*)> make;  // a collider at z = 5 on the object
  std::function<void(engine::Collider*)> edit;
  Seen after;
};

template <class T>
T* Add(GameObject* go) {
  return go->AddComponent<T>();
}

engine::Collider* MakeBox(GameObject* go) { return Add<engine::BoxCollider>(go); }  // hit at 4.5
engine::Collider* MakeSphere(GameObject* go) { return Add<engine::SphereCollider>(go); }  // hit at 4.5
engine::Collider* MakeCapsule(GameObject* go) {  // along z: hit at 4
  auto* c = Add<engine::CapsuleCollider>(go);
  c->direction = 2;
  return c;
}
engine::Collider* MakeController(GameObject* go) { return Add<engine::CharacterController>(go); }  // hit at 4.5

// A runtime of its own with the case's collider on an object 5 m down the ray.
struct Stage {
  explicit Stage(const EditCase& k) {
    GameObject* go = GameObject::Create("Target");
    go->transform()->SetPosition({0, 0, 5});
    collider = k.make(go);
  }
  engine::Runtime rt;
  engine::Collider* collider = nullptr;
};

template <class T>
T* As(engine::Collider* c) {
  return static_cast<T*>(c);
}

// Every edit of what the world built a collider from shows in the world after the next step,
// unmoved transform or not.
TEST(ColliderEdits, EveryEditIsSeenAfterTheNextStep) {
  const EditCase cases[] = {
      {"box size", MakeBox, [](engine::Collider* c) { As<engine::BoxCollider>(c)->size = {1, 1, 3}; }, {3.5f, 0.6f}},
      {"box centre", MakeBox, [](engine::Collider* c) { As<engine::BoxCollider>(c)->center = {0, 0, -1}; },
       {3.5f, 0.6f}},
      {"sphere radius", MakeSphere, [](engine::Collider* c) { As<engine::SphereCollider>(c)->radius = 1.0f; },
       {4.0f, 0.6f}},
      {"sphere centre", MakeSphere, [](engine::Collider* c) { As<engine::SphereCollider>(c)->center = {0, 0, 1}; },
       {5.5f, 0.6f}},
      {"capsule height", MakeCapsule, [](engine::Collider* c) { As<engine::CapsuleCollider>(c)->height = 4.0f; },
       {3.0f, 0.6f}},
      {"capsule radius", MakeCapsule, [](engine::Collider* c) { As<engine::CapsuleCollider>(c)->radius = 0.25f; },
       {4.0f, 0.6f}},
      {"capsule direction", MakeCapsule,
       [](engine::Collider* c) { As<engine::CapsuleCollider>(c)->direction = 1; }, {4.5f, 0.6f}},
      {"controller radius", MakeController,
       [](engine::Collider* c) { As<engine::CharacterController>(c)->radius = 1.0f; }, {4.0f, 0.6f}},
      {"controller centre", MakeController,
       [](engine::Collider* c) { As<engine::CharacterController>(c)->center = {0, 0, -1}; }, {3.5f, 0.6f}},
      {"trigger", MakeBox, [](engine::Collider* c) { c->isTrigger = true; }, {-1.0f, 0.6f}},
      {"layer", MakeBox, [](engine::Collider* c) { c->gameObject()->layer = 5; }, {-1.0f, 0.6f}},
      {"dynamic friction", MakeBox, [](engine::Collider* c) { c->material.dynamicFriction = 0.1f; }, {4.5f, 0.1f}},
      {"enabled", MakeBox, [](engine::Collider* c) { c->SetEnabled(false); }, {-1.0f, -1.0f}},
      {"object deactivated", MakeSphere, [](engine::Collider* c) { c->gameObject()->SetActive(false); },
       {-1.0f, -1.0f}},
      {"destroyed", MakeBox, [](engine::Collider* c) { engine::DestroyImmediate(c); }, {-1.0f, -1.0f}},
  };
  for (const EditCase& k : cases) {
    SCOPED_TRACE(k.name);
    Stage stage(k);
    engine::Collider* c = stage.collider;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    world.Step(0.02f);
    world.Step(0.02f);  // settled: the next steps see nothing new
    const Seen before = Look(c);
    ASSERT_GT(before.distance, 0.0f);
    k.edit(c);
    world.Step(0.02f);
    const Seen after = Look(k.name == "destroyed" ? nullptr : c);
    EXPECT_NEAR(after.distance, k.after.distance, 1e-3f);
    if (k.name != "destroyed") {
      EXPECT_NEAR(after.friction, k.after.friction, 1e-6f);
    }
  }
}

// Undoing an edit is an edit too: a collider switched back is seen as it was.
TEST(ColliderEdits, EditsUndoneAreSeenAfterTheNextStep) {
  const EditCase cases[] = {
      {"trigger", MakeBox, [](engine::Collider* c) { c->isTrigger = !c->isTrigger; }, {4.5f, 0.6f}},
      {"layer", MakeBox, [](engine::Collider* c) { c->gameObject()->layer = 5 - c->gameObject()->layer; },
       {4.5f, 0.6f}},
      {"enabled", MakeBox, [](engine::Collider* c) { c->SetEnabled(!c->enabled()); }, {4.5f, 0.6f}},
      {"object active", MakeBox,
       [](engine::Collider* c) { c->gameObject()->SetActive(!c->gameObject()->activeSelf()); }, {4.5f, 0.6f}},
  };
  for (const EditCase& k : cases) {
    SCOPED_TRACE(k.name);
    Stage stage(k);
    engine::Collider* c = stage.collider;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    world.Step(0.02f);
    k.edit(c);
    world.Step(0.02f);
    EXPECT_LT(Look(c).distance, 0.0f);
    k.edit(c);
    world.Step(0.02f);
    const Seen after = Look(c);
    EXPECT_NEAR(after.distance, k.after.distance, 1e-3f);
    EXPECT_NEAR(after.friction, k.after.friction, 1e-6f);
  }
}

}  // namespace collider_edits_test
