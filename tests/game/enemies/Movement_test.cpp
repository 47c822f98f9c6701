/*
 * Checks where zombies walk: to the place a lost player was last seen, on to a patrol, and over a
 * gap between two floors. The level has to be built and baked before the zombie is made and woken,
 * since its agent moves on the baked mesh. The tests then tick frame by frame, because states such
 * as a jump or a short idle could come and go between two longer steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/enemies/OffMeshLinkIdentifier.h"
#include "game/enemies/WaypointsPath.h"

namespace zombietest {
namespace {

using Dravik::ZombieStates;
using engine::Vector3;
using Movement = ZombieTest;

// Distance on the ground, leaving out height, so that a raised pivot or target does not count.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(Movement, LosingThePlayerLeadsToTheLastKnownPositionThenIdleThenPatrol) {
  Floor();
  Bake();
  engine::GameObject* player = Target("Player", "Player", {0, 0.5f, 6});
  auto* path = engine::GameObject::Create("Path")->AddComponent<Dravik::WaypointsPath>();
  for (const Vector3& p : {Vector3(-10, 0, -10), Vector3(10, 0, -10)}) {
    auto* point = engine::GameObject::Create("Waypoint");
    point->transform()->SetPosition(p);
    path->waypoints.emplace_back(point->transform());
  }
  auto* z = Zombie({0, 0, 0});
  // At 6 m and straight ahead, the player lies inside the 10 m range and the 120 degree angle, so
  // the chase starts by sight alone.
  z->sightBehaviour.Range = 10.0f;
  z->sightBehaviour.Angle = 120.0f;
  z->sightBehaviour.targetMask = 1 << kTargetLayer;
  z->sightBehaviour.obstacleMask = 1 << kObstacleLayer;
  z->patrolBehaviour.PatrolPath = path;
  z->patrolBehaviour.PatrolDelay = 2.0f;
  z->patrolBehaviour.PatrolAnimation = 1.0f;
  Wake(z);
  Seconds(0.3f);
  ASSERT_EQ(z->currentZombieState, ZombieStates::Chasing);
  ASSERT_EQ(z->chaseBehaviour.targetPosition.Get(), player->transform());

  // The player steps behind a crate and is gone.
  player->transform()->SetPosition({2, 0.5f, 8});
  // Seen from the origin, the line to x = 2, z = 8 passes x = 1 at z = 4, which is where the crate
  // is put. With sight blocked, the chase must switch from the player to the marker.
  Crate({1, 0.5f, 4}, {4, 1, 0.3f});
  Seconds(0.3f);
  engine::GameObject* marker = z->chaseBehaviour.lastPlayerPosition.Get();
  ASSERT_TRUE(marker->activeSelf());
  ASSERT_EQ(z->chaseBehaviour.targetPosition.Get(), marker->transform());
  // Far from the marker and well outside the 10 m range. A zombie that still followed the real
  // player would not end up near x = 2, z = 8, as is checked below.
  player->transform()->SetPosition({15, 0.5f, -18});

  // Minus one means not yet seen. The first idle frame gives the arrival time and the first patrol
  // frame after it ends the loop, so their difference is the wait, which must match the
  // PatrolDelay of 2 seconds. The frame limit ends a run in which the zombie gets stuck.
  float reached = -1.0f, patrolling = -1.0f;
  for (int frame = 0; frame < 60 * 10 && patrolling < 0.0f; ++frame) {
    rt->Tick();
    if (reached < 0.0f && z->currentZombieState == ZombieStates::Idle) reached = engine::Time::time();
    if (reached >= 0.0f && z->currentZombieState == ZombieStates::Patrolling) patrolling = engine::Time::time();
    if (reached >= 0.0f && patrolling < 0.0f) {
      EXPECT_NE(z->currentZombieState, ZombieStates::Chasing);
    }
  }
  ASSERT_GE(reached, 0.0f) << "never reached the marker";
  EXPECT_LT(Flat(z->transform()->position(), {2, 0, 8}), 1.0f);
  EXPECT_FALSE(marker->activeSelf());
  ASSERT_GE(patrolling, 0.0f) << "never patrolled";
  EXPECT_NEAR(patrolling - reached, 2.0f, 0.1f);

  // On to the first waypoint.
  Seconds(0.1f);
  // Setting off for waypoint 0 already names 1 as the next, so the two indices differ from the
  // start of the patrol.
  EXPECT_EQ(z->patrolBehaviour.currentWaypoint, 0);
  EXPECT_EQ(z->patrolBehaviour.nextWaypoint, 1);
  EXPECT_LT(Flat(z->Locomotion.DravikAgent->destination(), {-10, 0, -10}), 0.1f);
  const float before = Flat(z->transform()->position(), {-10, 0, -10});
  Seconds(6.0f);
  EXPECT_LT(Flat(z->transform()->position(), {-10, 0, -10}), before - 5.0f);
}

// Two floors with a 3 m gap bridged by a link; the zombie chases a target on the far side.
struct GapLevel {
  engine::OffMeshLink* link = nullptr;
  engine::GameObject* goal = nullptr;
  explicit GapLevel(ZombieTest& t) {
    // Each floor is 7 m deep, so they reach from -8.5 to -1.5 and from 1.5 to 8.5. The link's ends
    // at -2.2 and 2.2 lie 0.7 m inside the edges, on solid floor.
    for (float z : {-5.0f, 5.0f}) {
      auto* floor = engine::GameObject::Create("Floor");
      floor->transform()->SetPosition({0, -0.5f, z});
      floor->AddComponent<engine::BoxCollider>()->size = {10, 1, 7};
      floor->AddComponent<engine::NavigationStatic>();
    }
    auto* a = engine::GameObject::Create("LinkStart");
    a->transform()->SetPosition({0, 0, -2.2f});
    auto* b = engine::GameObject::Create("LinkEnd");
    b->transform()->SetPosition({0, 0, 2.2f});
    link = engine::GameObject::Create("Link")->AddComponent<engine::OffMeshLink>();
    link->startTransform = a->transform();
    link->endTransform = b->transform();
    t.Bake();
    goal = engine::GameObject::Create("Goal");
    goal->tag = "Goal";
    goal->transform()->SetPosition({0, 0, 6});
  }
};

// One way of setting up the link and its crossing. A row with a log text expects the crossing
// without animation, one without expects the jump.
struct LinkCase {
  const char* name;
  bool identifier;
  const char* area;  // the OffMeshAreas entry's bool; null for none
  float duration;
  const char* log;   // the warning; null when the link is crossed with its animation
};

TEST_F(Movement, OffMeshLinksAreCrossedWithTheirSettingsOrAtOnceWithoutThem) {
  const LinkCase cases[] = {
      {"no identifier", false, nullptr, 0.0f, "without an OffMeshLinkIdentifier"},
      {"no matching area", true, "Climb", 1.0f, "\"Jump\" has no OffMeshAreas entry"},
      {"zero duration", true, "Jump", 0.0f, "\"Jump\" has a TransitDuration of 0"},
      {"negative duration", true, "Jump", -1.0f, "\"Jump\" has a TransitDuration of -1"},
      {"jumped over one second", true, "Jump", 1.0f, nullptr},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // The warnings are counted below, so those of the row before must not be left in the log.
    engine::Log::Clear();
    GapLevel level(*this);
    if (c.identifier) {
      auto* names = level.link->gameObject()->AddComponent<Dravik::OffMeshLinkIdentifier>();
      names->startBoolName = "Jump";
      names->endBoolName = "JumpBack";
    }
    auto* z = Zombie({0, 0, -6});
    // This curve starts and ends at 0 and so lifts nothing, which will do for rows that never play
    // it. The jump row swaps in an arc that rises to 1 half way and returns to 0, so its height
    // can be measured.
    if (c.area) z->offmeshBehaviour.OffMeshAreas = {{c.area, engine::AnimationCurve::EaseInOut(0, 0, 1, 0), c.duration}};
    if (c.area && !c.log) {
      engine::AnimationCurve arc({engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1.0f), engine::Keyframe(1, 0)});
      z->offmeshBehaviour.OffMeshAreas[0].offmeshCurve = arc;
    }
    // The chase is set by hand before waking, so that crossing the gap does not depend on the
    // zombie seeing the goal first.
    z->currentZombieState = ZombieStates::Chasing;
    z->chaseBehaviour.targetPosition = level.goal->transform();
    Wake(z);
    float highest = 0.0f;
    bool jumping = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
      rt->Tick();
      const Vector3 p = z->transform()->position();
      // A duration of zero or less must not spoil the position. It is checked on each frame
      // because std::max would quietly pass over a NaN height.
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      highest = std::max(highest, p.y);
      jumping |= z->_animator->GetBool("Jump");
    }
    EXPECT_GT(z->transform()->position().z, 4.0f) << "it did not get across";
    if (c.log) {
      // Exactly one warning for one crossing: none would hide the bad setup, and one for each
      // frame would flood the log. The zombie still has to get across, but without the jump bool
      // or the traversed flag.
      EXPECT_EQ(engine::Log::Count(c.log), 1);
      EXPECT_FALSE(jumping);
      EXPECT_FALSE(z->offmeshBehaviour.hasTraversed);
    } else {
      EXPECT_TRUE(jumping);
      EXPECT_GT(highest, 0.9f);  // raised by the arc half way
      EXPECT_TRUE(z->offmeshBehaviour.hasTraversed);
      EXPECT_FLOAT_EQ(z->offmeshBehaviour.currentTransitDuration, 1.0f);
    }
    // Both ways of crossing must leave the link state and the animation switched off, or the
    // zombie would stay stuck in its jump.
    EXPECT_FALSE(z->offmeshBehaviour.isTraversing);
    EXPECT_FALSE(z->_animator->GetBool("Jump"));
  }
}

}  // namespace
}  // namespace zombietest
