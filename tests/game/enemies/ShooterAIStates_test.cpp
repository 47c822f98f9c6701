/*
 * Runs shooter AIs in small worlds and checks the state they reach, whom they target, and what
 * they see and hear. Each world is made in the same order: floor, navigation bake, actors, Wake,
 * then stepped frames. The table-driven tests call Fresh at the head of every row, so a row builds
 * its own world. To test one sense at a time, a test sets the target mask of SightBehaviour or
 * AttackBehaviour to 0, and some tests force a state or call a handler directly instead of waiting
 * for the world to bring it about.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ShooterAIFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace shooteraitest {
namespace {

using Korvane::AIType;
using Korvane::ShooterAIStateManager;
using Korvane::ShooterAIStates;
using engine::Vector3;
using ShooterAIStatesTest = ShooterAITest;
constexpr float kStepSeconds = 0.02f;  // one physics step a frame

// Returns the transform of a bare object. It has no collider, so a waypoint cannot block a line of
// sight or be found by a physics query.
engine::Transform* Waypoint(const Vector3& at) {
  auto* go = engine::GameObject::Create("Waypoint");
  go->transform()->SetPosition(at);
  return go->transform();
}

// One row of the table below. The build function also calls Wake, because some rows have to change
// the AI after it has woken.
struct TransitionCase {
  const char* name;
  std::function<ShooterAIStateManager*(ShooterAITest&)> build;  // a world and its AI, awake
  float seconds;
  ShooterAIStates expected;
  bool passing = false;  // a state the next choice leaves again: it must show at some step
};

// Each row sets up one event, steps the world for its time and compares the state at the end, or
// at any step for a passing state.
TEST_F(ShooterAIStatesTest, EachEventLeadsToItsState) {
  const TransitionCase cases[] = {
      {"an enemy with nothing in sight idles while PatrolDelay runs",
       [](ShooterAITest& t) {
         auto* ai = t.Shooter({0, 0, 0}, 0, AIType::Enemy);
         ai->PatrolBehaviour.PatrolPath = {Waypoint({0, 0, 8}), Waypoint({8, 0, 8})};
         t.Wake(ai);
         return ai;
       },
       2.0f, ShooterAIStates::Idle},
      {"... and patrols once it has passed",
       [](ShooterAITest& t) {
         // The same world as the row above, only run longer: Idle at 2.0 s and Patrol at 3.5 s, so
         // the default PatrolDelay has to run out between the two.
         auto* ai = t.Shooter({0, 0, 0}, 0, AIType::Enemy);
         ai->PatrolBehaviour.PatrolPath = {Waypoint({0, 0, 8}), Waypoint({8, 0, 8})};
         t.Wake(ai);
         return ai;
       },
       3.5f, ShooterAIStates::Patrol},
      {"a companion far from the player walks to them",
       [](ShooterAITest& t) {
         auto* ai = t.Shooter({0, 0, 0}, 0, AIType::Companion);
         // Twelve units away here and 0.6 in the next row, both read after 0.5 s, so the distance
         // to the player decides between walking and standing.
         ai->Player = t.Player({0, 0.05f, -12});
         t.Wake(ai);
         return ai;
       },
       0.5f, ShooterAIStates::Patrol},
      {"a companion beside the player stands",
       [](ShooterAITest& t) {
         auto* ai = t.Shooter({0, 0, 0}, 0, AIType::Companion);
         ai->Player = t.Player({0.6f, 0.05f, 0});
         t.Wake(ai);
         return ai;
       },
       0.5f, ShooterAIStates::Idle},
      {"a target in plain view is fired at",
       [](ShooterAITest& t) {
         t.Player({0, 0.05f, 5});
         auto* ai = t.Shooter({0, 0, 0}, 0, AIType::Enemy);
         t.Wake(ai);
         return ai;
       },
       0.4f, ShooterAIStates::Firing},
      {"a target behind cover is chased",
       [](ShooterAITest& t) {
         Korvane::KorvaneFPSController* player = t.Player({0, 0.05f, 7});
         // With its centre at 0.6 and a height of 1.2 the crate stands on the floor, half-way to
         // the player at z 7.
         t.Crate({0, 0.6f, 3.5f}, {3, 1.2f, 0.5f});
         auto* ai = t.Shooter({0, 0, 0}, 0, AIType::Enemy);
         t.Wake(ai);
         // The crate hides the player, so sight cannot supply a chase target and the test hands
         // one over. A chase without one ends in Idle, as a later row shows.
         ai->ChaseBehaviour.targetPosition = player->transform();  // heard before
         return ai;
       },
       0.4f, ShooterAIStates::Chase},
      {"a visible object of a target tag but no known kind sends it on patrol",
       [](ShooterAITest& t) {
         auto* decoy = engine::GameObject::Create("Decoy");
         decoy->tag = "Turret";
         decoy->transform()->SetPosition({0, 0, 5});
         decoy->AddComponent<engine::BoxCollider>();
         auto* ai = t.Shooter({0, 0, 0}, 0, AIType::Enemy);
         // With sight switched off, the decoy can reach the AI only through AttackBehaviour, whose
         // mask is left alone.
         ai->SightBehaviour.targetMask = 0;
         t.Wake(ai);
         return ai;
       },
       0.4f, ShooterAIStates::Patrol, true},
      {"a chase without a target ends standing",
       [](ShooterAITest& t) {
         auto* ai = t.Shooter({0, 0, 0}, 0, AIType::Enemy);
         t.Wake(ai);
         // This world holds no player, noise or waypoint, so the forced Chase has nothing to run
         // to and must fall back to Idle within about five steps.
         ai->currentShooterState = ShooterAIStates::Chase;
         return ai;
       },
       0.1f, ShooterAIStates::Idle},
      {"health below 1 is death",
       [](ShooterAITest& t) {
         auto* ai = t.Shooter({0, 0, 0}, 0, AIType::Enemy);
         ai->Health.FadeMesh = true;  // keeps the state manager for the check
         t.Wake(ai);
         t.rt->Tick();
         ai->Health.onDamage(100);
         return ai;
       },
       0.1f, ShooterAIStates::Die},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The floor has to exist before the bake. The row's crate and actors come after it, so they
    // are not part of the baked mesh.
    Fresh();
    Floor();
    Bake();
    ShooterAIStateManager* ai = c.build(*this);
    bool shown = false;
    // A row of 0.4 s takes about 20 steps. The time is a sum of floats, so the count may be one
    // off, and no row should depend on an exact step.
    for (float t = 0.0f; t < c.seconds; t += kStepSeconds) {
      rt->Tick(kStepSeconds);
      // Stays true once set, so a state that lasts a single step is still caught.
      shown = shown || ai->currentShooterState == c.expected;
    }
    // A passing state may be gone again by the last step, so only its appearance is checked. The
    // other rows must still be in their state when time runs out.
    if (c.passing)
      EXPECT_TRUE(shown);
    else
      EXPECT_EQ(ai->currentShooterState, c.expected);
  }
}

// Watches the AI from outside: legs collects each change of currentWaypoint, and idleSpells counts
// the changes from Patrol to Idle.
TEST_F(ShooterAIStatesTest, APatrolWaitsAtEachWaypointThenWalksOnInOrder) {
  Floor();
  Bake();
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
  // A short wait, so that several legs fit into the 1500 frames below.
  ai->PatrolBehaviour.PatrolDelay = 1.0f;
  ai->PatrolBehaviour.PatrolPath = {Waypoint({0, 0, 6}), Waypoint({6, 0, 6})};
  Wake(ai);
  // Each arrival: Patrol -> Idle; each departure: the next waypoint in turn.
  std::vector<int> legs;
  int idleSpells = 0;
  // Starts from the state before the first frame, so the idling at the beginning is not counted as
  // an arrival.
  ShooterAIStates last = ai->currentShooterState;
  for (int frame = 0; frame < 60 * 25; ++frame) {
    rt->Tick();
    if (ai->currentShooterState == ShooterAIStates::Idle && last == ShooterAIStates::Patrol) ++idleSpells;
    // The first frame records the starting waypoint, later ones only a change. Two waypoints
    // walked in turn give 0, 1, 0, 1.
    if (legs.empty() || legs.back() != ai->PatrolBehaviour.currentWaypoint) legs.push_back(ai->PatrolBehaviour.currentWaypoint);
    last = ai->currentShooterState;
  }
  // Four entries mean three changes of waypoint, which is why at least three idle spells are
  // expected below.
  ASSERT_GE(legs.size(), 4u);
  for (size_t i = 0; i < legs.size(); ++i) EXPECT_EQ(legs[i], static_cast<int>(i % 2)) << i;
  EXPECT_GE(idleSpells, 3);
}

// Takes the AI through the end of a chase by hand, from a real sighting to the marker, and checks
// everything that reaching the marker resets.
TEST_F(ShooterAIStatesTest, ReachingTheMarkerStandsTheAIAndForgetsEveryTarget) {
  Floor();
  Bake();
  Korvane::KorvaneFPSController* player = Player({0, 0.05f, 5});
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
  Wake(ai);
  Seconds(0.4f);
  // The slot must really be filled here, or finding it empty at the end would prove nothing.
  ASSERT_EQ(ai->currentShooterState, ShooterAIStates::Firing);
  ASSERT_EQ(ai->AttackBehaviour.Player.Get(), player);
  // The player slips away: the marker where they were seen becomes the chase target.
  ai->currentShooterState = ShooterAIStates::Chase;
  ai->ChaseBehaviour.currentChasingTargetTag = "Player";
  // Expected to switch the marker on and make it the chase target in place of the player's own
  // transform.
  ai->ChaseBehaviour.SetLastPlayerPositionVector(player->transform());
  engine::GameObject* marker = ai->ChaseBehaviour.lastPlayerPosition.Get();
  ASSERT_TRUE(marker);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(ai->ChaseBehaviour.targetPosition.Get(), marker->transform());
  // Emptied so that the message checked below can only come from the trigger call.
  engine::Log::Clear();
  // The contact is reported by hand and no frame runs before the checks, so all the effects must
  // come from this one call.
  ai->OnTriggerEnter(marker->GetComponent<engine::Collider>());
  EXPECT_EQ(ai->currentShooterState, ShooterAIStates::Idle);
  EXPECT_FALSE(ai->AttackBehaviour.Player);
  EXPECT_FALSE(ai->ChaseBehaviour.targetPosition);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_TRUE(ai->PatrolBehaviour.resetPath);
  EXPECT_TRUE(engine::Log::Contains("Destination Reached"));
}

// --------------------------------------------------------------- sight and hearing

struct PairCase {
  const char* name;
  AIType a, b;
  bool fight;
};

// The two stand six units apart and face each other, so each has the other in view and only their
// types decide whether they fight.
TEST_F(ShooterAIStatesTest, OnlyOppositeAllegiancesTargetEachOther) {
  const PairCase cases[] = {
      {"two enemies", AIType::Enemy, AIType::Enemy, false},
      {"two companions", AIType::Companion, AIType::Companion, false},
      {"an enemy and a companion", AIType::Enemy, AIType::Companion, true},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Floor();
    Bake();
    auto* a = Shooter({0, 0, 0}, 0, c.a);
    auto* b = Shooter({0, 0, 6}, 180, c.b);
    Wake(a);
    Wake(b);
    Seconds(0.4f);
    EXPECT_EQ(a->AttackBehaviour.ShooterAI.Get(), c.fight ? b : nullptr);
    EXPECT_EQ(b->AttackBehaviour.ShooterAI.Get(), c.fight ? a : nullptr);
    EXPECT_EQ(a->SightBehaviour.visibleTargets.size(), c.fight ? 1u : 0u);
    EXPECT_EQ(a->currentShooterState == ShooterAIStates::Firing, c.fight);
  }
}

// The AI stands at the origin and looks along +z. Each failing row changes one thing against the
// first: direction, distance or a crate in between.
TEST_F(ShooterAIStatesTest, SightNeedsTheConeRangeAndAClearLine) {
  struct SightCase {
    const char* name;
    Vector3 at;
    bool crate;
    bool seen;
  };
  const SightCase cases[] = {
      {"ahead, in range", {0, 0, 6}, false, true},
      {"behind", {0, 0, -6}, false, false},
      {"out of range", {0, 0, 12}, false, false},
      {"behind a crate", {0, 0, 6}, true, false},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Floor();
    Bake();
    if (c.crate) Crate({0, 0.6f, 3}, {3, 1.2f, 0.5f});
    Korvane::KorvaneFPSController* player = Player(c.at);
    auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
    ai->AttackBehaviour.targetMask = 0;  // sight alone
    Wake(ai);
    Seconds(0.3f);
    // An ASSERT, because the check below reads element 0 and must not run on an empty list.
    ASSERT_EQ(ai->SightBehaviour.visibleTargets.size(), c.seen ? 1u : 0u);
    if (c.seen) {
      EXPECT_EQ(ai->SightBehaviour.visibleTargets[0].Get(), player->transform());
      // Sight also hands what it finds to the chase, without help from AttackBehaviour.
      EXPECT_EQ(ai->ChaseBehaviour.targetPosition.Get(), player->transform());
    }
  }
}

// Runs the same scene twice, first with the player's layer in the companion's masks and then
// without it.
TEST_F(ShooterAIStatesTest, ACompanionNeverTargetsThePlayerAndMeetingThemEndsItsLook) {
  Floor();
  Bake();
  Player({0.3f, 0.05f, 2});  // nearest, so met first
  auto* enemy = Shooter({0, 0, 7}, 180, AIType::Enemy);
  // The enemy is made blind so that it stays a passive target while the companion looks.
  enemy->SightBehaviour.targetMask = 0;
  enemy->AttackBehaviour.targetMask = 0;
  auto* companion = Shooter({0, 0, 0}, 0, AIType::Companion);
  // This companion's eyes take in the player's layer too.
  companion->SightBehaviour.targetMask.value |= 1 << kPlayerLayer;
  companion->AttackBehaviour.targetMask.value |= 1 << kPlayerLayer;
  Wake(enemy);
  Wake(companion);
  Seconds(0.4f);
  EXPECT_TRUE(companion->SightBehaviour.visibleTargets.empty());
  EXPECT_FALSE(companion->AttackBehaviour.Player);
  EXPECT_FALSE(companion->AttackBehaviour.ShooterAI) << "the pass ended at the player";
  EXPECT_NE(companion->currentShooterState, ShooterAIStates::Firing);
  // Without the player's layer it sees past them.
  companion->SightBehaviour.targetMask.value &= ~(1 << kPlayerLayer);
  companion->AttackBehaviour.targetMask.value &= ~(1 << kPlayerLayer);
  // Only the masks have changed, so finding the enemy now shows that it was in view all along and
  // that the player had ended the look.
  Seconds(0.3f);
  EXPECT_EQ(companion->AttackBehaviour.ShooterAI.Get(), enemy);
  EXPECT_EQ(companion->currentShooterState, ShooterAIStates::Firing);
}

// A noise sphere like the player's footsteps, `radius` round `at`.
engine::GameObject* Noise(const Vector3& at, float radius) {
  auto* go = engine::GameObject::Create("Footsteps");
  go->tag = "AwarenessTrigger";
  go->layer = engine::LayerMask::NameToLayer("AwarenessTrigger");
  go->transform()->SetPosition(at);
  auto* sphere = go->AddComponent<engine::SphereCollider>();
  // A trigger blocks nothing and only reports overlaps.
  sphere->isTrigger = true;
  sphere->radius = radius;
  return go;
}

// Both masks are 0, so a chase target can only come from hearing.
TEST_F(ShooterAIStatesTest, AnEnemyHearsNoiseAndChasesItsSourceUnlessItIsFiring) {
  struct HearCase {
    const char* name;
    AIType type;
    bool firing;
    bool hears;
  };
  const HearCase cases[] = {
      {"an enemy", AIType::Enemy, false, true},
      {"a companion", AIType::Companion, false, false},
      {"an enemy already firing", AIType::Enemy, true, false},
  };
  for (const HearCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Floor();
    Bake();
    auto* ai = Shooter({0, 0, 0}, 0, c.type);
    ai->SightBehaviour.targetMask = 0;
    ai->AttackBehaviour.targetMask = 0;
    Wake(ai);
    rt->Tick();
    if (c.firing) {
      // A player slot holds Firing.
      ai->AttackBehaviour.Player = Player({0, 0.05f, 30});
      ai->currentShooterState = ShooterAIStates::Firing;
    }
    engine::GameObject* noise = Noise({0, 0, -8}, 1.0f);  // behind it: heard, not seen
    rt->RunFrames(3);
    // The target is the noise object itself, not whoever made it.
    EXPECT_EQ(ai->ChaseBehaviour.targetPosition.Get(), c.hears ? noise->transform() : nullptr);
  }
}

// The zombie gives the shooter something to fire at. The listener has no target masks, so only the
// shooter's sphere can rouse it.
TEST_F(ShooterAIStatesTest, AFiringAIsAwarenessSphereIsHeardByOtherEnemies) {
  Floor();
  Bake();
  Zombie({0, 0, 6});
  auto* shooter = Shooter({0, 0, 0}, 0, AIType::Enemy);
  auto* listener = Shooter({-9, 0, 0}, 180, AIType::Enemy);  // looks away, 9 m off
  listener->SightBehaviour.targetMask = 0;
  listener->AttackBehaviour.targetMask = 0;
  Wake(shooter);
  Wake(listener);
  Seconds(0.5f);
  ASSERT_EQ(shooter->currentShooterState, ShooterAIStates::Firing);
  engine::GameObject* sphere = shooter->WeaponBehaviour.myAwarenessTrigger.Get();
  ASSERT_TRUE(sphere);
  EXPECT_TRUE(sphere->activeSelf());
  EXPECT_FLOAT_EQ(sphere->GetComponent<engine::SphereCollider>()->radius, shooter->SightBehaviour.Range);
  EXPECT_EQ(listener->ChaseBehaviour.targetPosition.Get(), sphere->transform());
  // Out of Firing the sphere goes off and shrinks to nothing.
  shooter->AttackBehaviour.ClearSlots();
  // Clearing the slots is not enough: the zombie still stands in front, and the next look would
  // find it again.
  shooter->SightBehaviour.targetMask = 0;
  shooter->AttackBehaviour.targetMask = 0;
  Seconds(0.5f);
  EXPECT_NE(shooter->currentShooterState, ShooterAIStates::Firing);
  EXPECT_FALSE(sphere->activeSelf());
  EXPECT_FLOAT_EQ(sphere->GetComponent<engine::SphereCollider>()->radius, 0.0f);
}

}  // namespace
}  // namespace shooteraitest
