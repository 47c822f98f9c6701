#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include "NavFixtures.h"
#include "engine/nav/NavSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;
using nav_test::Geometry;
using nav_test::WallScene;

TEST(NavMeshBake, LogsProgressAndPolygonCount) {
  engine::Runtime rt;
  engine::Log::Clear();
  WallScene s;
  ASSERT_TRUE(NavMesh::isBaked());
  const int polys = engine::NavSystem::Get().polygonCount();
  EXPECT_GT(polys, 2);
  EXPECT_TRUE(engine::Log::Contains("Navigation mesh bake: 2 colliders, 24 triangles"));
  EXPECT_TRUE(engine::Log::Contains("Navigation mesh bake: rasterizing (10%)"));
  EXPECT_TRUE(engine::Log::Contains("Navigation mesh bake: building polygons (80%)"));
  EXPECT_TRUE(engine::Log::Contains("Navigation mesh baked: " + std::to_string(polys) + " polygons, 0 off-mesh links in"));
}

TEST(NavMeshBake, NothingMarkedBakesNothingAndSaysSo) {
  engine::Runtime rt;
  engine::Log::Clear();
  auto* go = engine::GameObject::Create("Floor");
  go->AddComponent<engine::BoxCollider>()->size = {10, 1, 10};  // no NavigationStatic
  auto* surface = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  EXPECT_FALSE(surface->Bake());
  EXPECT_FALSE(NavMesh::isBaked());
  EXPECT_TRUE(engine::Log::Contains("no navigation geometry"));
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST(NavMeshBake, BadSettingsAreRefused) {
  engine::Runtime rt;
  WallScene s(false);
  s.surface->settings.agentHeight = 0.0f;
  engine::Log::Clear();
  EXPECT_FALSE(s.surface->Bake());
  EXPECT_TRUE(engine::Log::Contains("must be positive"));
}

TEST(NavMesh, SamplePositionFindsTheFloorAndErodesByTheRadius) {
  engine::Runtime rt;
  WallScene s;
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 5}, hit, 2.0f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, 3.0f, 0.05f);
  EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
  EXPECT_NEAR(hit.distance, 1.0f, 0.15f);
  EXPECT_EQ(hit.mask, 1);  // walkable
  EXPECT_FALSE(NavMesh::SamplePosition({3, 6, 5}, hit, 2.0f, NavMesh::AllAreas));
  // Next to the wall: the mesh keeps an agent radius away from it.
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0.3f}, hit, 2.0f, NavMesh::AllAreas));
  EXPECT_GE(hit.position.z, 0.25f + 0.5f - 0.21f);
}

TEST(NavMesh, PathGoesRoundTheWall) {
  engine::Runtime rt;
  WallScene s;
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().z, -3.0f, 0.05f);
  EXPECT_NEAR(path.corners.back().z, 3.0f, 0.05f);
  // Round an end of the wall (|x| >= 6 plus the radius), so much longer than 6 m.
  float widest = 0.0f;
  for (const Vector3& c : path.corners) widest = std::max(widest, std::fabs(c.x));
  EXPECT_GT(widest, 6.3f);
  EXPECT_GT(path.Length(), 13.0f);
}

TEST(NavMesh, UnreachableOrOffMeshTargetsGivePartialPaths) {
  engine::Runtime rt;
  WallScene s(false);
  Geometry("Island", {0, -0.5f, 30}, {6, 1, 6});  // a separate floor, no way across
  s.surface->Bake();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 30}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_LT(path.corners.back().z, 10.0f);  // the nearest reachable point, on this side
  EXPECT_GT(path.corners.back().z, 9.0f);
  // Inside the wall, off the mesh: as near as the mesh gets.
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_NEAR(path.corners.back().z, -0.75f, 0.25f);
}

TEST(NavMesh, RaycastStopsAtTheWallsOfTheMesh) {
  engine::Runtime rt;
  WallScene s;
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::Raycast({0, 0, -3}, {0, 0, 3}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.z, -0.75f, 0.25f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 0.05f);
  EXPECT_NEAR(hit.distance, 2.25f, 0.25f);
  EXPECT_FALSE(NavMesh::Raycast({-3, 0, -3}, {3, 0, -3}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, 3.0f, 1e-3f);
  ASSERT_TRUE(NavMesh::FindClosestEdge({2, 0, -2}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.z, -0.75f, 0.25f);
}

TEST(NavMesh, AreaMasksKeepAgentsOffExcludedAreas) {
  engine::Runtime rt;
  WallScene s(false);
  // A strip of "water" (area 3) across the open ends of the wall: only the strip links the halves.
  Geometry("WaterWest", {-8, -0.49f, 0}, {4, 1, 3}, 3);
  Geometry("WaterEast", {8, -0.49f, 0}, {4, 1, 3}, 3);
  s.surface->Bake();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, ~(1 << 3), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

}  // namespace
