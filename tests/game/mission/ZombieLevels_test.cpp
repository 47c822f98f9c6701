/*
 * Loads the two level scenes into a live runtime and checks that their zombies can do their job on
 * the navigation mesh. The first test looks at each zombie as the scene places it and asks the
 * mesh for paths to the player and to the patrol waypoints. The second steps frames until a zombie
 * has hurt an idle player, then judges the chase by where everyone stands. Both load through Load
 * and use the same floor-distance and crate helpers, which ignore height. The mesh is queried
 * through static calls, so an answer belongs to the scene loaded last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/WaypointsPath.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/mission/GameController_Script.h"

namespace missiontest {
namespace {

using engine::Vector3;

// Leaves y out, so a pivot above or below the mesh surface does not count as distance.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Adds up the straight legs between neighbouring corners. Starting at 1 and looking back means an
// empty or one-corner path gives 0, with no subtraction from an unsigned size.
float PathLength(const engine::NavMeshPath& path) {
  float length = 0.0f;
  for (size_t i = 1; i < path.corners.size(); ++i) length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return length;
}

// The crates the zombies walk round: their footprints on the floor.
std::vector<engine::Bounds> Crates() {
  std::vector<engine::Bounds> boxes;
  // rfind with position 0 can only match at the start, so this is a prefix test: "Crate (2)"
  // counts, "BigCrate" does not. The bounds are copied now and would not follow a crate that moved
  // later.
  for (engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>())
    if (box->gameObject()->name.rfind("Crate", 0) == 0) boxes.push_back(box->bounds());
  return boxes;
}

// The comparisons are strict, so a point exactly on a crate's edge is outside. That lets a path
// corner touch the side of a crate without failing the tests.
bool InsideAny(const std::vector<engine::Bounds>& boxes, const Vector3& p) {
  for (const engine::Bounds& b : boxes)
    if (p.x > b.min().x && p.x < b.max().x && p.z > b.min().z && p.z < b.max().z) return true;
  return false;
}

// The two menu choices are static and are set before the load, so code that runs during the load
// finds them. A function that returns a value cannot use ASSERT, so the error text is reported
// with EXPECT and the result goes back for the caller to ASSERT on.
bool Load(const std::string& scene, int env, int level) {
  MainMenuControllerSc::GameEnviroment = env;
  MainMenuControllerSc::SelectedLevel = level;
  std::string error;
  const bool ok = engine::SceneManager::LoadSceneNow(scene, &error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

// Both level scenes bake their navigation mesh on load; every zombie they hold (hand-built
// groups and random candidates alike) starts on the mesh, well away from the player, with a
// patrol path whose waypoints it can walk to, and can reach the player; the mesh goes round
// the crates.
TEST_F(MissionTest, LevelZombiesStandOnTheMeshFarFromThePlayerWithWalkablePatrols) {
  struct Case {
    std::string scene;
    int env;
    size_t zombies;
  };
  for (const Case& c : {Case{"Hangar", 1, 33}, Case{"Dockyard_sample", 0, 56}}) {
    // The old runtime has to go first: assigning straight from make_unique would build the new one
    // while the old one was still alive.
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    // Without this, the bake message left by the Hangar would also satisfy the check for the
    // Dockyard.
    engine::Log::Clear();
    ASSERT_TRUE(Load(c.scene, c.env, 0));
    ASSERT_TRUE(engine::NavMesh::isBaked()) << c.scene;
    bool logged = false;
    for (const engine::LogLine& line : engine::Log::Lines())
      logged = logged || line.text.rfind("Navigation mesh baked", 0) == 0;
    EXPECT_TRUE(logged) << c.scene;

    auto* player = Korvane::KorvaneFPSController::Instance.Get();
    ASSERT_TRUE(player);
    const Vector3 spawn = player->transform()->position();
    const std::vector<engine::Bounds> crates = Crates();
    // With an empty list InsideAny would return false for every point, and the crate checks below
    // would pass without testing anything.
    ASSERT_EQ(crates.size(), 5u);

    engine::NavMeshPath path;
    // Straight through the crate at (0, 24) is 6 m; the mesh goes round it.
    ASSERT_TRUE(engine::NavMesh::CalculatePath({0, 0, 27}, {0, 0, 21}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.corners.size(), 3u);
    // A straight run would have two corners and a length of 27 - 21 = 6, so three corners and more
    // than 6.3 together demand a real bend.
    EXPECT_GT(PathLength(path), 6.3f);
    for (const Vector3& corner : path.corners) EXPECT_FALSE(InsideAny(crates, corner));

    // The argument true takes in switched-off zombies as well: the Hangar gives 33 here, while the
    // test below, which leaves it out, expects 2.
    const auto zombies = engine::FindObjectsOfType<Dravik::DravikZombieStateManager>(true);
    EXPECT_EQ(zombies.size(), c.zombies) << c.scene;
    for (Dravik::DravikZombieStateManager* z : zombies) {
      const std::string who = c.scene + " " + z->transform()->parent()->gameObject()->name + "/" + z->gameObject()->name;
      const Vector3 at = z->transform()->position();
      EXPECT_GE(Flat(at, spawn), 15.0f) << who;
      engine::NavMeshHit hit;
      // The mesh must have a point within 0.3 of the zombie, which allows a small offset but not a
      // start beside the mesh.
      EXPECT_TRUE(engine::NavMesh::SamplePosition(at, hit, 0.3f, engine::NavMesh::AllAreas)) << who;
      // The same path object is reused for each query, so a failed call must stop the test before
      // an older result is read. The status is checked as well, because it says whether the path
      // gets all the way there.
      ASSERT_TRUE(engine::NavMesh::CalculatePath(at, spawn, engine::NavMesh::AllAreas, path)) << who;
      EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << who;
      Dravik::WaypointsPath* patrol = z->patrolBehaviour.PatrolPath.Get();
      ASSERT_TRUE(patrol) << who;
      EXPECT_GE(patrol->waypoints.size(), 3u) << who;
      for (const auto& waypoint : patrol->waypoints) {
        ASSERT_TRUE(waypoint) << who;
        const Vector3 w = waypoint->position();
        EXPECT_GE(Flat(w, spawn), 10.0f) << who;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(at, w, engine::NavMesh::AllAreas, path)) << who;
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << who;
        // The path's last corner is where walking would end. Comparing it with the waypoint
        // catches one that lies off the mesh but still gets a path to somewhere near it.
        EXPECT_LT(Flat(path.corners.back(), w), 0.3f) << who << ": a waypoint off the mesh";
      }
    }
  }
}

// The first Hangar level as it ships, with nobody at the controls: a zombie on patrol sees the
// player, runs to them over the mesh (round the crates, not through them) and hurts them.
TEST_F(MissionTest, AHangarZombieThatSeesThePlayerRunsToThemAndHurtsThem) {
  ASSERT_TRUE(Load("Hangar", 1, 0));
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  auto* gcs = engine::FindObjectOfType<GameController_Script>();
  ASSERT_TRUE(player && gcs);
  // The zombies and the enemy total are read only after one frame has run, when the level has set
  // itself up.
  rt->RunFrames(1);
  const auto zombies = engine::FindObjectsOfType<Dravik::DravikZombieStateManager>();
  ASSERT_EQ(zombies.size(), 2u) << "the first Streets level switches on two zombies";
  EXPECT_EQ(gcs->TotalEnemies, 2 + DogCount() + TurretCount()) << "and the street layout's dog and turret";
  const std::vector<engine::Bounds> crates = Crates();
  // Kept in the same order as zombies, so one index serves both lists at the end.
  std::vector<Vector3> starts;
  for (auto* z : zombies) starts.push_back(z->transform()->position());

  const int fullHealth = player->Health.currentHealth;
  Dravik::DravikZombieStateManager* chaser = nullptr;
  float topSpeed = 0.0f;
  // Gives up after 60 * 50 = 3000 frames. Otherwise it stops at the first loss of health, so the
  // positions checked below are those of the moment of the hit.
  for (int frame = 0; frame < 60 * 50 && player->Health.currentHealth >= fullHealth; ++frame) {
    rt->RunFrames(1);
    for (auto* z : zombies) {
      const Vector3 p = z->transform()->position();
      EXPECT_FALSE(InsideAny(crates, p)) << "through a crate at " << p.x << ", " << p.z;
      // Never cleared again, so a zombie that has gone from chasing to another state by the time
      // the loop ends is still remembered.
      if (z->currentZombieState == Dravik::ZombieStates::Chasing) chaser = z;
      if (auto* agent = z->GetComponent<engine::NavMeshAgent>()) topSpeed = std::max(topSpeed, agent->velocity().magnitude());
    }
    // A zombie stuck inside a crate would otherwise repeat the same failure for each remaining
    // frame.
    if (HasFailure()) return;
  }
  ASSERT_TRUE(chaser) << "no zombie saw the player";
  EXPECT_LT(player->Health.currentHealth, fullHealth) << "no zombie reached the player";
  EXPECT_GT(player->Health.currentHealth, 0);
  const Vector3 you = player->transform()->position();
  // The one judged is whoever stands closest at the hit, which need not be the remembered chaser.
  // The ASSERT on two zombies above guarantees there is a front element.
  Dravik::DravikZombieStateManager* nearest = zombies.front();
  for (auto* z : zombies)
    if (Flat(z->transform()->position(), you) < Flat(nearest->transform()->position(), you)) nearest = z;
  const size_t i = static_cast<size_t>(std::find(zombies.begin(), zombies.end(), nearest) - zombies.begin());
  EXPECT_LT(Flat(nearest->transform()->position(), you), 2.5f);
  // Measured straight from start to end, so pacing back and forth on patrol does not add up to 10.
  EXPECT_GT(Flat(starts[i], nearest->transform()->position()), 10.0f) << "it walked there";
  EXPECT_TRUE(nearest->GetComponent<engine::NavMeshAgent>()->isOnNavMesh());
  EXPECT_GT(topSpeed, 2.0f) << "it ran";
  EXPECT_LT(topSpeed, 4.0f) << "slower than the running player";
}

}  // namespace
}  // namespace missiontest
