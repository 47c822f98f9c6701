/*
 * Checks rays, sphere sweeps, overlaps and mesh hits against distances and normals worked out from
 * where the shapes are placed. The scene tests create a Runtime first, then colliders, and can
 * query those at once without a step. Later moves of a transform are seen after a step, an
 * explicit sync, or with automatic syncing on. Casts skip a shape they start inside, whereas
 * overlaps do find one that encloses them. The last test calls the ray routine for rounded boxes
 * directly and needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <string>
#include <algorithm>

#include "PhysicsFixtures.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveCasts.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::Ball;
using physics_test::Box;

TEST(Raycast, ClosestHitReportsPointNormalDistanceAndOwner) {
  engine::Runtime rt;
  // Its near face is at z = 4, which is the expected distance from a ray that starts at z = 0.
  GameObject* crate = Box("Crate", {0, 0, 5}, {2, 2, 2});
  auto* box = crate->GetComponent<engine::BoxCollider>();
  box->material.name = "Metal";
  auto* rb = crate->AddComponent<engine::Rigidbody>();
  rb->isKinematic = true;
  // Lies on the same line with its face at z = 8, so returning it would mean that the nearest hit
  // was not chosen.
  Box("Behind", {0, 0, 9}, {2, 2, 2});
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out as 4 in world units and not as 2
  // multiples of the direction.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 2}, hit));  // direction need not be unit length
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, crate->transform());
  EXPECT_FALSE(hit.collider->isTrigger);
  EXPECT_EQ(hit.collider->material.name, "Metal");
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 3.9f));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, -1}));
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, 5}, {0, 0, -1}));  // starts inside the crate
}

TEST(Raycast, ShapesGiveExactHits) {
  engine::Runtime rt;
  GameObject* tilted = Box("Tilted", {0, 0, 10}, {2, 2, 2});
  // Turned by 45 degrees, the corner comes forward to z = 10 - 1.414. A ray at x = 0.3 meets the
  // sloping face 0.3 further back, at 10.3 - 1.414, which also avoids the unclear normal of the
  // corner itself.
  tilted->transform()->SetEulerAngles({0, 45, 0});  // a corner faces the ray
  Ball("Sphere", {10, 0, 10}, 1.5f, false);
  GameObject* cap = GameObject::Create("Capsule");
  cap->transform()->SetPosition({20, 0, 10});
  auto* cc = cap->AddComponent<engine::CapsuleCollider>();
  cc->radius = 0.5f;
  // The height includes the round ends: the capsule spans x from 18 to 22, and its straight part
  // from 18.5 to 21.5. A ray at x = 21 meets the straight part at z = 9.5, and one along x from 30
  // meets the end at 22, a distance of 8.
  cc->height = 4.0f;
  cc->direction = 0;  // lying along x
  struct Case {
    Vector3 origin, dir;
    float distance;
    Vector3 normal;
  };
  const float r2 = std::sqrt(2.0f);
  for (Case c : {Case{{0.3f, 0, 0}, {0, 0, 1}, 10.3f - r2, Vector3(1, 0, -1).normalized()},
                 Case{{10, 5, 10}, {0, -1, 0}, 3.5f, Vector3(0, 1, 0)},
                 Case{{21.0f, 0, 0}, {0, 0, 1}, 9.5f, Vector3(0, 0, -1)},      // the cylinder
                 Case{{30.0f, 0, 10}, {-1, 0, 0}, 10.0f - 2.0f, Vector3(1, 0, 0)}}) {  // the cap
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, hit)) << c.origin.ToString();
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.origin.ToString();
    EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-3f) << c.origin.ToString();
  }
}

TEST(Raycast, MasksAndTriggersDecideWhatIsSeen) {
  engine::Runtime rt;
  const int player = engine::LayerMask::NameToLayer("Player");
  // The four boxes stand in line along z, each on a different layer or of a different kind, so the
  // first name returned shows exactly what the mask and trigger setting let through.
  Box("OnPlayer", {0, 0, 3}, {1, 1, 1}, player);
  Box("OnIgnoreRaycast", {0, 0, 2}, {1, 1, 1}, 2);
  GameObject* zone = Box("Zone", {0, 0, 1}, {0.5f, 0.5f, 0.5f});
  zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
  Box("OnDefault", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  // Reduces a query to the name of its nearest hit, or "none". Leaving out the second argument
  // defers to the global trigger setting.
  auto first = [&](int mask, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, mask, q) ? hit.collider->name() : std::string("none");
  };
  EXPECT_EQ(first(Physics::DefaultRaycastLayers), "Zone");  // triggers count by default
  EXPECT_EQ(first(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore), "OnPlayer");
  EXPECT_EQ(first(Physics::AllLayers, QueryTriggerInteraction::Ignore), "OnIgnoreRaycast");
  EXPECT_EQ(first(engine::LayerMask::GetMask("Default"), QueryTriggerInteraction::Ignore), "OnDefault");
  EXPECT_EQ(first(1 << player), "OnPlayer");
  // None of the boxes is on layer 20, so a mask with no match must give no hit.
  EXPECT_EQ(first(1 << 20), "none");
  // Changes what UseGlobal means. The last check passes Collide explicitly and still sees the
  // trigger, so a query's own choice outranks the global one.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(first(Physics::DefaultRaycastLayers), "OnPlayer");
  EXPECT_EQ(first(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide), "Zone");
}

TEST(Raycast, AllHitsComeNearestFirstThenByInstanceId) {
  engine::Runtime rt;
  // Two colliders at exactly the same distance, made in reverse order of the expected tie-break.
  GameObject* far = Box("Far", {0, 0, 8}, {1, 1, 1});
  // The twins overlap in height between y = -0.05 and 0.05, so a ray at y = 0 meets both front
  // faces at z = 3.5.
  GameObject* twinB = Box("TwinB", {0, 0.2f, 4}, {1, 0.5f, 1});
  GameObject* twinA = Box("TwinA", {0, -0.2f, 4}, {1, 0.5f, 1});
  GameObject* nearOne = Box("Near", {0, 0, 2}, {1, 1, 1});
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider->gameObject(), nearOne);
  // Reads the ids instead of assuming that they grow in creation order, since an id can be reused.
  const bool bFirst = twinB->GetComponent<engine::BoxCollider>()->GetInstanceID() <
                      twinA->GetComponent<engine::BoxCollider>()->GetInstanceID();
  EXPECT_EQ(hits[1].collider->gameObject(), bFirst ? twinB : twinA);
  EXPECT_EQ(hits[2].collider->gameObject(), bFirst ? twinA : twinB);
  EXPECT_EQ(hits[3].collider->gameObject(), far);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

TEST(Linecast, StopsAtTheEnd) {
  engine::Runtime rt;
  Box("Wall", {0, 0, 5}, {4, 4, 0.2f});
  RaycastHit hit;
  // The wall's near face is at z = 4.9, so this line ends 0.1 short of it.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.8f}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit));
  EXPECT_NEAR(hit.point.z, 4.9f, 1e-4f);
}

TEST(SphereCast, SweepsARoundShapeAndSkipsWhatItStartsIn) {
  engine::Runtime rt;
  Box("Wall", {0, 0, 10}, {4, 4, 2});
  Ball("Pole", {1.2f, 0, 5}, 0.2f, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  // The pole's edge at x = 1.0 is 0.3 beyond the swept radius: the sphere grazes past to the wall.
  EXPECT_EQ(hit.collider->name(), "Wall");
  // The distance is how far the centre travels: the face at z = 9 minus the radius 0.5. The hit
  // point is on the face itself.
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->name(), "Pole");
  // Contact where the two spheres touch, on the pole's surface.
  EXPECT_NEAR(Vector3::Distance(hit.point, {1.2f, 0, 5}), 0.2f, 1e-3f);
  EXPECT_FALSE(Physics::SphereCast(engine::Ray({0, 0, 10}, {0, 0, 1}), 0.5f));  // starts inside the wall
  auto all = Physics::SphereCastAll({0, 0, 0}, 1.0f, {0, 0, 1}, 20.0f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->name(), "Pole");
  EXPECT_EQ(all[1].collider->name(), "Wall");
}

TEST(OverlapSphere, FindsTouchingCollidersNearestFirst) {
  engine::Runtime rt;
  Ball("Inside", {0, 0, 0}, 0.5f, false);
  Box("Edge", {2.9f, 0, 0}, {1, 1, 1});  // nearest face at 2.4
  Ball("Far", {0, 0, 4}, 0.5f, false);   // surface at 3.5
  Box("Player", {0, 2, 0}, {1, 1, 1}, engine::LayerMask::NameToLayer("Player"));  // face at 1.5
  auto names = [](const std::vector<engine::Collider*>& v) {
    std::vector<std::string> out;
    for (auto* c : v) out.push_back(c->name());
    return out;
  };
  // Ordered by the distance to the nearest surface, not by creation: 0 for the enclosing ball,
  // then 1.5 and 2.4. Far, at 3.5, appears once the radius is 3.6.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"Inside", "Player", "Edge"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f, engine::LayerMask::GetMask("Player"))),
            std::vector<std::string>{"Player"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.6f)).size(), 4u);
  // The small probe lies wholly inside the ball without reaching its surface, and that still
  // counts as touching.
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 4}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 10}, 1.0f));
  EXPECT_EQ(names(Physics::OverlapBox({2.9f, 0, 0}, {0.1f, 0.1f, 0.1f})), std::vector<std::string>{"Edge"});
}

TEST(Queries, SeeMovedCollidersAfterTheStepOrASync) {
  engine::Runtime rt;
  GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  wall->transform()->SetPosition({10, 0, 5});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // not synced yet
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // Moved back with no explicit sync, so the hit below shows that running the step brings the
  // moved collider up to date.
  wall->transform()->SetPosition({0, 0, 5});
  rt.RunFrames(2);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // From here a query picks up pending changes by itself, so no step or sync is needed before the
  // checks.
  Physics::SetAutoSyncTransforms(true);
  wall->transform()->SetPosition({10, 0, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // Field edits are picked up too.
  wall->GetComponent<engine::BoxCollider>()->size = {30, 4, 1};
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// A layer whose colliders stop coming and going gets its tree made again; it must answer as the
// tree grown one insert at a time did, and keep taking removals and inserts afterwards.
TEST(Queries, AnswerTheSameOnceASettledLayerIsRebuilt) {
  engine::Runtime rt;
  std::vector<GameObject*> boxes;
  // Lays out a grid of 8 columns and 5 rows, 3 units apart, with five different heights.
  for (int i = 0; i < 40; ++i)
    boxes.push_back(Box("B" + std::to_string(i), {static_cast<float>(i % 8) * 3.0f, 0, static_cast<float>(i / 8) * 3.0f},
                        {1, 1 + 0.1f * static_cast<float>(i % 5), 1}));
  // Flattens the hits of eight rays and eight overlap spheres into one list. The separators mark
  // where each query ends, so a name that moved from one query to another would show up as a
  // difference, as would a change of order.
  auto answers = [] {
    std::vector<std::string> out;
    for (int k = 0; k < 8; ++k) {
      // Starts left of the grid and fans out, with slopes from 0.35 down to -0.35, so that the
      // rays cross many cells at different angles.
      const Vector3 from(-2.0f, 0.2f, 1.5f * static_cast<float>(k)), dir(1.0f, 0.0f, 0.35f - 0.1f * k);
      for (const RaycastHit& h : Physics::RaycastAll(from, dir, 40.0f)) out.push_back(h.collider->name());
      out.push_back("|");
      for (engine::Collider* c : Physics::OverlapSphere({3.0f * k, 0, 6}, 2.5f)) out.push_back(c->name());
      out.push_back("/");
    }
    return out;
  };
  // Taken before the first step, while the tree is still as the inserts left it.
  const auto grown = answers();
  // Sixteen entries are separators, so this asks for at least 45 real hits and keeps the
  // comparison from passing on nearly empty answers.
  ASSERT_GT(grown.size(), 60u);
  rt.RunFrames(10);  // several steps: the layer settles and is rebuilt
  EXPECT_EQ(answers(), grown);

  // Makes sure that B9 was found at first, or its absence after removal would prove nothing.
  ASSERT_GT(std::count(grown.begin(), grown.end(), "B9"), 0);
  engine::DestroyImmediate(boxes[9]);
  // At x = 1.5 the first ray has reached z = 3.5 x 0.35 = 1.225, inside this box's range of 0.95
  // to 1.45. The other rays and spheres miss it, hence the count of exactly one.
  Box("Late", {1.5f, 0, 1.2f}, {0.5f, 0.5f, 0.5f});  // on the first ray's way
  rt.RunFrames(10);
  const auto after = answers();
  EXPECT_EQ(std::count(after.begin(), after.end(), "B9"), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), "Late"), 1);
  EXPECT_NE(after, grown);
}

TEST(MeshCollider, RaysHitFrontFacesAndOverlapsFindTheSurface) {
  engine::Runtime rt;
  GameObject* ramp = GameObject::Create("Ramp");
  auto* mesh = ramp->AddComponent<engine::MeshCollider>();
  // A 4 x 4 square at y = 1 facing up (clockwise seen from above).
  mesh->SetMesh({{-2, 1, -2}, {-2, 1, 2}, {2, 1, 2}, {2, 1, -2}}, {0, 1, 2, 0, 2, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_GE(hit.triangleIndex, 0);
  // The same ray line from below finds nothing, because a triangle is hit from its front side
  // alone.
  EXPECT_FALSE(Physics::Raycast({0.5f, -5, 0.5f}, {0, 1, 0}));  // the back face
  // The sphere's centre is 0.4 above the square, within its radius of 0.5. At y = 1.6 the gap is
  // 0.6 and the overlap is gone.
  EXPECT_EQ(Physics::OverlapSphere({0, 1.4f, 0}, 0.5f).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 1.6f, 0}, 0.5f).empty());
  // The point lies 1 unit beyond the edge in the square's own plane, so it is pulled back to the
  // edge at x = 2.
  EXPECT_NEAR(mesh->ClosestPoint({3, 1, 0}).x, 2.0f, 1e-4f);
}

TEST(MeshCollider, BadMeshDataIsRefusedWithALogLine) {
  engine::Runtime rt;
  GameObject* go = GameObject::Create("Broken");
  auto* mesh = go->AddComponent<engine::MeshCollider>();
  // Three vertices allow the indices 0 to 2, so 7 would read past the end of the list.
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
  rt.RunFrames(2);
  EXPECT_TRUE(engine::Log::Contains("MeshCollider on \"Broken\": triangle index 7 is out of range"));
  // The ray crosses the area between the three points, so a hit would mean that the refused
  // triangle had been kept.
  EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
}

TEST(PrimitiveCasts, RoundedBoxEdgesAndCornersAreRound) {
  using engine::PrimitiveCasts;
  // Half extents, so the box runs from -1 to 1. The grown shape is made of the points within 0.5
  // of it: at y = z = 1.45 a point is 0.45 out on both axes, about 0.64 in all, and so outside,
  // though each coordinate is below 1.5.
  const Vector3 half{1, 1, 1};
  float t;
  Vector3 n;
  // Straight at a face, at an edge and at a corner of a unit box grown by 0.5.
  ASSERT_TRUE(PrimitiveCasts::RayRoundedBox({-5, 0, 0}, {1, 0, 0}, half, 0.5f, 10.0f, t, n));
  // The start is 5 away from the centre, less 1 for the half extent and 0.5 for the growth.
  EXPECT_NEAR(t, 3.5f, 1e-5f);
  ASSERT_TRUE(PrimitiveCasts::RayRoundedBox({-5, 5, 0}, Vector3(1, -1, 0).normalized(), half, 0.5f, 20.0f, t, n));
  // The distance to the centre is the root of 50, about 7.07. Taking off 1.41 to the box's edge
  // and 0.5 for the rounding leaves about 5.16.
  EXPECT_NEAR(t, std::sqrt(50.0f) - std::sqrt(2.0f) - 0.5f, 1e-4f);
  EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-4f);
  ASSERT_TRUE(PrimitiveCasts::RayRoundedBox({5, 5, 5}, Vector3(-1, -1, -1).normalized(), half, 0.5f, 20.0f, t, n));
  // The same sum for a corner: 8.66 - 1.73 - 0.5 is about 6.43. A sharp grown corner would be met
  // sooner.
  EXPECT_NEAR(t, std::sqrt(75.0f) - std::sqrt(3.0f) - 0.5f, 1e-4f);
  // Passing the corner of the grown box but outside the rounding: a miss.
  EXPECT_FALSE(PrimitiveCasts::RayRoundedBox({-5, 1.45f, 1.45f}, {1, 0, 0}, half, 0.5f, 20.0f, t, n));
  EXPECT_FALSE(PrimitiveCasts::RayRoundedBox({0, 0, 0}, {1, 0, 0}, half, 0.5f, 20.0f, t, n));  // inside
}

}  // namespace
