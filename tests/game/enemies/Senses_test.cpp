/*
 * Tests what a zombie notices and whom it then goes after: sight limited by angle, range and
 * obstacles, hearing through a sensor that meets the player's noise, and the choice between two
 * targets by priority. A zombie is built, its fields are set, Wake() starts it and Seconds() lets
 * time pass; then the results are read from sightBehaviour, chaseBehaviour and currentZombieState.
 * The table-driven tests call Fresh() at the top of each round, since a target left from the round
 * before would upset the expected counts.
 */
#include <gtest/gtest.h>

#include "ZombieFixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/Log.h"
#include "game/fps/gc_StateManager.h"

namespace zombietest {
namespace {

using Dravik::ZombieStates;
using engine::Vector3;
using Senses = ZombieTest;

// A zombie at the origin looking along +z with a 90 degree cone 10 m deep.
Dravik::DravikZombieStateManager* Watcher(ZombieTest& t) {
  // Returned before Wake(), so a test can still change fields, as the priority test does with
  // targetsToDetect.
  auto* z = t.Zombie({0, 0, 0}, 0.0f, false);
  z->sightBehaviour.Range = 10.0f;
  z->sightBehaviour.Angle = 90.0f;
  z->sightBehaviour.targetMask = 1 << kTargetLayer;
  z->sightBehaviour.obstacleMask = 1 << kObstacleLayer;
  return z;
}

struct SightCase {
  const char* name;
  Vector3 target;
  bool crateBetween;
  int crateLayer;
  bool seen;
};

TEST_F(Senses, SightSeesInsideTheConeAndRangeWithNothingInBetween) {
  // A 90 degree cone reaches 45 degrees to each side. (3.5, 4) lies atan(3.5 / 4), about 41
  // degrees, off the axis and is seen; (5, 3) lies about 59 degrees off and is not. Both are under
  // 6 m away, so the angle alone decides.
  const SightCase cases[] = {
      {"straight ahead", {0, 0.5f, 6}, false, 0, true},
      {"ahead at the cone's edge", {3.5f, 0.5f, 4}, false, 0, true},
      {"outside the cone", {5, 0.5f, 3}, false, 0, false},
      {"behind", {0, 0.5f, -4}, false, 0, false},
      {"beyond the range", {0, 0.5f, 11}, false, 0, false},
      {"behind a crate", {0, 0.5f, 6}, true, kObstacleLayer, false},
      {"behind a box that is no obstacle", {0, 0.5f, 6}, true, 0, true},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    engine::GameObject* target = Target("Decoy", "Decoy", c.target);
    if (c.crateBetween) Crate({0, 0.5f, 3}, {2, 1, 0.5f})->layer = c.crateLayer;
    auto* z = Watcher(*this);
    Wake(z);
    Seconds(0.6f);
    const auto& seen = z->sightBehaviour.visibleTargets;
    ASSERT_EQ(seen.size(), c.seen ? 1u : 0u);
    EXPECT_EQ(z->chaseBehaviour.targetPosition.Get(), c.seen ? target->transform() : nullptr);
    EXPECT_EQ(z->currentZombieState, c.seen ? ZombieStates::Chasing : ZombieStates::Idle);
  }
}

TEST_F(Senses, ThePlayerBehindACrateLeavesTheMarkerWhereTheyStand) {
  engine::GameObject* player = Target("Player", "Player", {0, 0.5f, 6});
  auto* z = Watcher(*this);
  Wake(z);
  Seconds(0.3f);
  ASSERT_EQ(z->chaseBehaviour.currentChasingTargetTag, "Player");
  // The player moves and the crate appears with no time passing in between, so the zombie gets no
  // clear view of the new place. The line to (1, 7) crosses z = 3 at x = 0.43, inside the 4 m wide
  // crate, and the player is still within 10 m: it is the crate that ends the sight.
  player->transform()->SetPosition({1, 0.5f, 7});
  Crate({0, 0.5f, 3}, {4, 1, 0.5f});
  Seconds(0.3f);
  engine::GameObject* marker = z->chaseBehaviour.lastPlayerPosition.Get();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->name, "Last Known Position");
  EXPECT_EQ(marker->tag, "Destination");
  EXPECT_EQ(marker->layer, 11);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(marker->transform()->position(), Vector3(1, 0.5f, 7));
  EXPECT_EQ(z->chaseBehaviour.targetPosition.Get(), marker->transform());
  // Losing the player clears the tag but not the chase: the zombie stays in Chasing with the
  // marker as its target.
  EXPECT_EQ(z->chaseBehaviour.currentChasingTargetTag, "");
  EXPECT_EQ(z->currentZombieState, ZombieStates::Chasing);
}

TEST_F(Senses, TheZombieHearsThePlayersNoiseSphereThroughItsSensor) {
  Korvane::KorvaneFPSController* player = Player({0, 0.05f, 9});
  auto* z = Zombie({0, 0, 0}, 180.0f, false);  // looking away: it can only hear
  z->sightBehaviour.Range = 3.0f;
  Wake(z);
  Seconds(0.5f);
  engine::Transform* sensor = z->transform()->Find("Sensor Trigger");
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(sensor->gameObject()->layer, 12);
  EXPECT_EQ(z->currentZombieState, ZombieStates::Idle);  // the quiet player is not heard

  states->radiusWhileShooting = 0.0f;
  states->SetEnabled(false);  // hold the noise sphere at the size the test gives it
  states->SetTriggerRadius(7.0f);  // 3 m sensor + 7 m noise reach the 9 m
  Seconds(0.1f);
  EXPECT_EQ(z->currentZombieState, ZombieStates::Chasing);
  EXPECT_EQ(z->chaseBehaviour.targetPosition.Get(), player->transform());
  EXPECT_EQ(z->chaseBehaviour.currentChasingTargetTag, "Player");
  // A target that was heard ends up in the same list that sight fills.
  ASSERT_EQ(z->sightBehaviour.visibleTargets.size(), 1u);
  EXPECT_EQ(z->sightBehaviour.visibleTargets[0].Get(), player->transform());
}

struct PriorityCase {
  const char* name;
  const char* nearTag;  // seen first (nearest)
  const char* farTag;
  int nearPriority, farPriority;
  const char* chased;
  bool refused;
};

TEST_F(Senses, OnlyAStrictlyHigherPriorityReplacesTheTarget) {
  const PriorityCase cases[] = {
      {"higher replaces lower", "Decoy", "Player", 1, 2, "Player", false},
      {"lower is refused", "Player", "Decoy", 2, 1, "Player", true},
      {"equal is refused", "Player", "Decoy", 1, 1, "Player", true},
  };
  for (const PriorityCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // The second and third case expect the same refusal text, so a line left from one would let
    // the other pass.
    engine::Log::Clear();
    Target("Near", c.nearTag, {0, 0.5f, 3});
    Target("Far", c.farTag, {1, 0.5f, 6});
    auto* z = Watcher(*this);
    z->sightBehaviour.targetsToDetect = {{c.nearTag, c.nearPriority}, {c.farTag, c.farPriority}};
    Wake(z);
    Seconds(0.3f);
    EXPECT_EQ(z->chaseBehaviour.currentChasingTargetTag, c.chased);
    EXPECT_EQ(z->chaseBehaviour.targetPosition->gameObject()->tag, c.chased);
    const std::string refusal = std::string("Can't chase : ") + c.farTag + " because of low priority then : " + c.nearTag;
    EXPECT_EQ(engine::Log::Contains(refusal), c.refused) << refusal;
  }
}

}  // namespace
}  // namespace zombietest
