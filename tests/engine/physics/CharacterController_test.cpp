#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixtures.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace {

using engine::CharacterController;
using engine::CollisionFlags;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using physics_test::Box;
using physics_test::Floor;

// Counts the controller hits of its object.
class HitLog : public engine::Behaviour {
  ENGINE_COMPONENT(HitLog, engine::Behaviour)

 public:
  std::vector<engine::ControllerColliderHit> hits;
  std::function<void(const engine::ControllerColliderHit&)> onHit;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
    hits.push_back(hit);
    if (onHit) onHit(hit);
  }
};

CharacterController* Player(engine::Runtime& rt, const Vector3& feet) {
  GameObject* go = GameObject::Create("Player");
  go->transform()->SetPosition(feet);
  auto* cc = go->AddComponent<CharacterController>();
  cc->center = {0, 1, 0};
  cc->height = 2.0f;
  cc->radius = 0.5f;
  cc->stepOffset = 0.3f;
  cc->skinWidth = 0.08f;
  rt.Tick();
  return cc;
}

// Walks with a little gravity each move, as a player controller does.
void Walk(CharacterController* cc, const Vector3& perMove, int moves) {
  for (int i = 0; i < moves; ++i) cc->Move(perMove + Vector3(0, -0.05f, 0));
}

float Feet(const CharacterController* cc) { return cc->transform()->position().y; }

TEST(CharacterController, RestsOnTheGroundOneSkinWidthUp) {
  engine::Runtime rt;
  Floor();
  CharacterController* cc = Player(rt, {0, 1, 0});
  Walk(cc, {0, 0, 0}, 40);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc), 0.08f, 2e-3f);
  EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
}

TEST(CharacterController, ClimbsAStepButNotALedge) {
  engine::Runtime rt;
  Floor();
  Box("Step", {0, 0.125f, 3}, {4, 0.25f, 2});   // 0.25 high, under the 0.3 step offset
  Box("Ledge", {6, 0.25f, 3}, {4, 0.5f, 2});    // 0.5 high
  CharacterController* cc = Player(rt, {0, 0.1f, 0});
  Walk(cc, {0, 0, 0}, 5);
  Walk(cc, {0, 0, 0.05f}, 60);  // 3 m forward
  EXPECT_NEAR(cc->transform()->position().z, 3.0f, 0.01f);
  EXPECT_NEAR(Feet(cc), 0.25f + 0.08f, 5e-3f);
  EXPECT_TRUE(cc->isGrounded());

  CharacterController* other = Player(rt, {6, 0.1f, 0});
  Walk(other, {0, 0, 0}, 5);
  Walk(other, {0, 0, 0.05f}, 60);
  EXPECT_NEAR(other->transform()->position().z, 2.0f - 0.5f - 0.08f, 0.01f);  // stopped by the ledge
  EXPECT_NEAR(Feet(other), 0.08f, 5e-3f);
}

TEST(CharacterController, StoppedByAWallAndSlidesAlongIt) {
  engine::Runtime rt;
  Floor();
  Box("Wall", {0, 1.5f, 2}, {20, 3, 0.5f});  // its face at z = 1.75
  CharacterController* cc = Player(rt, {0, 0.1f, 0});
  auto* log = cc->gameObject()->AddComponent<HitLog>();
  Walk(cc, {0, 0, 0}, 5);
  Walk(cc, {0.05f, 0, 0.05f}, 60);  // diagonally into the wall
  const Vector3 p = cc->transform()->position();
  EXPECT_NEAR(p.z, 1.75f - 0.5f - 0.08f, 0.01f);
  EXPECT_NEAR(p.x, 3.0f, 0.02f);  // all of the sideways part was kept
  EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
  EXPECT_TRUE(cc->isGrounded());
  bool sawWall = false;
  for (const auto& h : log->hits)
    if (h.collider->name() == "Wall") {
      sawWall = true;
      EXPECT_NEAR(h.normal.z, -1.0f, 1e-3f);
      EXPECT_NEAR(h.point.z, 1.75f, 0.01f);
      EXPECT_EQ(h.controller, cc);
    }
  EXPECT_TRUE(sawWall);
}

TEST(CharacterController, HitsGoOncePerColliderInTheOrderMetToTheBehavioursThatTakeThem) {
  engine::Runtime rt;
  Floor();
  GameObject* wall = Box("Wall", {0, 1.5f, 1.2f}, {20, 3, 1});  // its face at z = 0.7
  CharacterController* cc = Player(rt, {0, 0.1f, 0});
  Walk(cc, {0, 0, 0}, 5);
  auto* first = cc->gameObject()->AddComponent<HitLog>();
  auto* second = cc->gameObject()->AddComponent<HitLog>();
  std::vector<std::string> names;
  first->onHit = [&](const engine::ControllerColliderHit& hit) {
    names.push_back(hit.collider->name());
    if (hit.collider->name() == "Wall") engine::DestroyImmediate(wall->GetComponent<engine::Collider>());
  };
  cc->Move({0, -0.05f, 0.3f});  // into the wall, then down onto the floor
  EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Floor"})) << "once each, side pass first";
  ASSERT_EQ(second->hits.size(), 1u) << "the wall's collider was gone before its hit reached the second";
  EXPECT_EQ(second->hits[0].collider->name(), "Floor");
  EXPECT_NEAR(cc->transform()->position().z, 0.7f - 0.58f, 0.01f);

  // A receiver switched off in an earlier receiver's callback hears nothing more.
  first->onHit = [&](const engine::ControllerColliderHit&) { second->SetEnabled(false); };
  second->hits.clear();
  cc->Move({0, -0.05f, 0});
  EXPECT_EQ(first->hits.size(), 3u);
  EXPECT_TRUE(second->hits.empty());
}

TEST(CharacterController, GroundedOnlyWhenSomethingIsUnderneath) {
  engine::Runtime rt;
  Floor();
  Box("Wall", {0, 5, 1.0f}, {4, 10, 0.5f});
  Box("Ceiling", {5, 2.5f, 0}, {2, 0.2f, 2});  // underside at 2.4
  CharacterController* cc = Player(rt, {0, 6, 0});
  // Falling along the wall, pressed against it: sides, not below.
  cc->Move({0, -0.1f, 0.6f});
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
  for (int i = 0; i < 100 && !cc->isGrounded(); ++i) cc->Move({0, -0.2f, 0.05f});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc), 0.08f, 5e-3f);
  cc->Move({0, 0, 0.05f});  // no downward part: nothing says it is on the ground
  EXPECT_FALSE(cc->isGrounded());
  // A jump under the ceiling stops at it.
  CharacterController* jumper = Player(rt, {5, 0.1f, 0});
  Walk(jumper, {0, 0, 0}, 5);
  const CollisionFlags f = jumper->Move({0, 1.0f, 0});
  EXPECT_TRUE(HasFlag(f, CollisionFlags::Above));
  EXPECT_NEAR(Feet(jumper) + 2.0f, 2.4f - 0.08f, 5e-3f);
}

TEST(CharacterController, WalksUpGentleSlopesButNotSteepOnes) {
  // Ramps as tilted boxes (the general sweep path) and as a triangle mesh.
  struct Case {
    float degrees;
    bool mesh;
    bool climbs;
  };
  for (Case c : {Case{25, false, true}, Case{60, false, false}, Case{25, true, true}, Case{60, true, false}}) {
    engine::Runtime rt;
    Floor();
    const float len = 6.0f;
    const float rise = len * std::tan(c.degrees * engine::Mathf::Deg2Rad);
    if (c.mesh) {
      GameObject* ramp = GameObject::Create("Ramp");
      auto* mesh = ramp->AddComponent<engine::MeshCollider>();
      mesh->SetMesh({{-3, 0, 1}, {-3, rise, 1 + len}, {3, rise, 1 + len}, {3, 0, 1}}, {0, 1, 2, 0, 2, 3});
    } else {
      GameObject* ramp = Box("Ramp", {0, 0, 0}, {6, 0.2f, len / std::cos(c.degrees * engine::Mathf::Deg2Rad)});
      ramp->transform()->SetEulerAngles({-c.degrees, 0, 0});
      ramp->transform()->SetPosition({0, rise * 0.5f - 0.1f, 1 + len * 0.5f});
    }
    CharacterController* cc = Player(rt, {0, 0.1f, 0});
    cc->slopeLimit = 45.0f;
    Walk(cc, {0, 0, 0}, 5);
    Walk(cc, {0, 0, 0.05f}, 80);  // 4 m of trying
    const float climbed = Feet(cc);
    if (c.climbs)
      EXPECT_GT(climbed, 1.0f) << c.degrees << (c.mesh ? " mesh" : " box");
    else
      EXPECT_LT(climbed, 0.35f) << c.degrees << (c.mesh ? " mesh" : " box");
  }
}

TEST(CharacterController, HeightChangesAtRunTime) {
  engine::Runtime rt;
  Floor();
  CharacterController* cc = Player(rt, {0, 0.1f, 0});
  Walk(cc, {0, 0, 0}, 5);
  EXPECT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 2.95f));
  cc->height = 1.0f;
  cc->center = {0, 0.5f, 0};
  cc->Move({0, -0.05f, 0});  // a move (or the next physics step) picks up the new shape
  EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 3.8f));  // crouched: the top is at 1.08
  EXPECT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4.0f));
  // Standing up under a low ceiling pushes the capsule down out of it and onto the floor.
  Box("Ceiling", {0, 2.2f, 0}, {3, 0.4f, 3});  // underside at 2.0
  cc->height = 2.0f;
  cc->center = {0, 1, 0};
  cc->Move({0, -0.05f, 0});
  EXPECT_LE(Feet(cc) + 2.0f, 2.0f + 1e-3f);
}

TEST(CharacterController, ControllersBlockEachOtherAndReportVelocity) {
  engine::Runtime rt;
  Floor();
  CharacterController* a = Player(rt, {0, 0.1f, 0});
  CharacterController* b = Player(rt, {3, 0.1f, 0});
  Walk(a, {0, 0, 0}, 5);
  Walk(b, {0, 0, 0}, 5);
  Walk(a, {0.1f, 0, 0}, 40);
  EXPECT_NEAR(a->transform()->position().x, 3.0f - 1.0f - 0.08f, 0.01f);
  rt.Tick();
  a->Move({-0.1f, -0.05f, 0});
  EXPECT_NEAR(a->velocity().x, -0.1f / engine::Time::deltaTime(), 0.05f);
  a->Move({0, 0, 0.0001f});  // below minMoveDistance: no move at all
  EXPECT_EQ(a->velocity(), Vector3::zero());
}

TEST(CharacterController, MeetsWhatCameNearItAfterItsLastMove) {
  // A controller finds its candidates among its broadphase pairs: a wall made next to it, a wall
  // moved next to it and a body that fell in front of it must all be among them.
  engine::Runtime rt;
  Floor();
  CharacterController* cc = Player(rt, {0, 0.1f, 0});
  Walk(cc, {0, 0, 0}, 5);
  GameObject* wall = Box("Wall", {0, 1.5f, 2}, {20, 3, 0.5f});  // its face at z = 1.75
  Walk(cc, {0, 0, 0.1f}, 30);
  EXPECT_NEAR(cc->transform()->position().z, 1.75f - 0.5f - 0.08f, 0.01f);
  wall->transform()->SetPosition({0, 1.5f, -1});  // its face at z = -0.75
  rt.Tick();
  Walk(cc, {0, 0, -0.1f}, 30);
  EXPECT_NEAR(cc->transform()->position().z, -0.75f + 0.5f + 0.08f, 0.01f);
  GameObject* crate = Box("Crate", {3, 3, 0}, {1, 1, 1});
  crate->AddComponent<engine::Rigidbody>();
  rt.RunSeconds(1.5f);
  ASSERT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
  Walk(cc, {0.1f, 0, 0}, 40);
  EXPECT_NEAR(cc->transform()->position().x, 2.5f - 0.5f - 0.08f, 0.02f);
}

TEST(CharacterController, AControllerPassingAnotherTouchesItOnlyWithinTheirRadii) {
  // The walker's capsule (radius 0.5 plus 0.08 skin) passes a standing one (radius 0.5) at each
  // sideways offset: contact below 1.08 m between their axes, none beyond.
  const struct {
    float offset;
    bool touches;
  } cases[] = {{0.5f, true}, {1.07f, true}, {1.09f, false}, {1.5f, false}};
  for (const auto& c : cases) {
    engine::Runtime rt;
    Floor();
    CharacterController* walker = Player(rt, {0, 0.1f, -2});
    CharacterController* standing = Player(rt, {c.offset, 0.1f, 0});
    auto* log = walker->gameObject()->AddComponent<HitLog>();
    Walk(walker, {0, 0, 0}, 5);
    Walk(standing, {0, 0, 0}, 5);
    Walk(walker, {0, 0, 0.05f}, 80);
    bool touched = false;
    for (const auto& hit : log->hits) touched = touched || hit.collider == standing;
    EXPECT_EQ(touched, c.touches) << c.offset;
  }
}

TEST(CharacterController, ACrowdKeepsMovingWhenOneOfItLeaves) {
  // Side by side, each is among the others' broadphase neighbours without touching them; one
  // leaving must drop out of their neighbour lists.
  engine::Runtime rt;
  Floor();
  std::vector<CharacterController*> crowd;
  for (int i = 0; i < 6; ++i) crowd.push_back(Player(rt, {1.2f * static_cast<float>(i), 0.1f, 0}));
  for (int round = 0; round < 40; ++round) {
    if (round == 20) {
      engine::ObjectOps::Destroy(crowd[2]->gameObject());
      crowd.erase(crowd.begin() + 2);
      rt.Tick();
    }
    for (CharacterController* cc : crowd) cc->Move({0, -0.05f, 0.05f});
    rt.Tick();
  }
  for (CharacterController* cc : crowd) EXPECT_NEAR(cc->transform()->position().z, 2.0f, 1e-3f) << cc->name();
}

TEST(CharacterController, MoveOnAnInactiveControllerLogsOnceAndStays) {
  engine::Runtime rt;
  CharacterController* cc = Player(rt, {0, 0, 0});
  cc->SetEnabled(false);
  engine::Log::Clear();
  cc->Move({1, 0, 0});
  cc->Move({1, 0, 0});
  EXPECT_EQ(cc->transform()->position(), Vector3::zero());
  EXPECT_EQ(engine::Log::Count("CharacterController.Move called on inactive controller \"Player\""), 1);
}

// A controller that shows the world's record of it.
class SyncProbe : public CharacterController {
  ENGINE_COMPONENT(SyncProbe, CharacterController)

 public:
  const engine::ColliderEntry* entry() const { return physicsEntry(); }
};

TEST(CharacterController, TheStepAfterAMoveSeesEveryLaterChangeOfItsTransform) {
  // The controller stands under a holder; after its move something moves its transform before
  // the step's sync. A ray from above ending 2 m up finds the capsule's top only where it now is,
  // and the next move starts from there.
  const struct {
    const char* what;
    void (*act)(Transform* self, Transform* holder, Transform* other);
  } cases[] = {
      {"teleported", [](Transform* self, Transform*, Transform*) { self->SetPosition({4, 0.1f, 0}); }},
      {"holder moved", [](Transform*, Transform* holder, Transform*) { holder->SetPosition({0, 0, 4}); }},
      {"moved to another parent", [](Transform* self, Transform*, Transform* other) { self->SetParent(other, false); }},
      {"nothing", [](Transform*, Transform*, Transform*) {}},
  };
  for (const auto& k : cases) {
    engine::Runtime rt;
    Floor();
    Transform* holder = GameObject::Create("Holder")->transform();
    Transform* other = GameObject::Create("Other")->transform();
    other->SetPosition({-4, 0, 0});
    GameObject* go = GameObject::Create("Player");
    go->transform()->SetParent(holder);
    go->transform()->SetPosition({0, 0.1f, 0});
    auto* cc = go->AddComponent<SyncProbe>();
    cc->center = {0, 1, 0};
    cc->height = 2.0f;
    cc->radius = 0.5f;
    cc->skinWidth = 0.08f;
    rt.Tick();
    Walk(cc, {0, 0, 0}, 5);
    // The move leaves the record current: the step's sync has nothing of the transform to read.
    EXPECT_EQ(cc->entry()->poseVersion, go->transform()->poseVersion()) << k.what;
    const Vector3 was = go->transform()->position();
    k.act(go->transform(), holder, other);
    const Vector3 now = go->transform()->position();
    engine::Physics::SyncTransforms();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({now.x, 5, now.z}, {0, -1, 0}, hit, 3.0f)) << k.what;
    EXPECT_EQ(hit.collider, cc) << k.what;
    EXPECT_NEAR(hit.point.y, now.y + 2.0f, 1e-3f) << k.what;
    if (now.x != was.x || now.z != was.z) {
      EXPECT_FALSE(engine::Physics::Raycast({was.x, 5, was.z}, {0, -1, 0}, 3.0f)) << k.what;
    }
    cc->Move({0, -0.05f, 0});
    EXPECT_NEAR(go->transform()->position().x, now.x, 1e-4f) << k.what;
    EXPECT_NEAR(go->transform()->position().z, now.z, 1e-4f) << k.what;
  }
}

}  // namespace

ENGINE_REGISTER(HitLog) {}
ENGINE_REGISTER(SyncProbe) {}
