/*
 * Checks two things that draw a zombie besides the player: food when it is hungry, and noise. Both
 * turn into an ordinary chase, and arrival then decides what follows: eating until full and then
 * patrolling, or standing idle as at any reached destination. Short belly times and fast rates let
 * a whole cycle of hunger fit into a few seconds of ticks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ZombieFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "game/enemies/AudioTarget.h"
#include "game/enemies/DravikZombieFood.h"

namespace zombietest {
namespace {

using Dravik::ZombieStates;
using engine::Vector3;
using Needs = ZombieTest;

// Used both for the meat and for the zombie's sight mask; the two must agree or the food is not
// seen.
constexpr int kFoodLayer = 20;

TEST_F(Needs, AHungryZombieWalksToFoodEatsItsFillAndGrowsHungryAgain) {
  Floor();
  Bake();
  engine::GameObject* meat = Target("Meat", "Food", {0, 0.3f, 5}, kFoodLayer);
  meat->GetComponent<engine::SphereCollider>()->isTrigger = true;
  auto* food = meat->AddComponent<Dravik::DravikZombieFood>();
  auto* z = Zombie({0, 0, 0});
  z->sightBehaviour.Angle = 90.0f;
  z->sightBehaviour.targetMask = 1 << kFoodLayer;
  auto& eating = z->eatingBehaviour;
  // The rates are set against a full belly of 100: filling at 50 a second takes about two seconds,
  // and draining at 60 a second a little under two.
  eating.bellyFilledDuration = 1.0f;
  eating.replenishRate = 50.0f;
  eating.depletionRate = 60.0f;
  Wake(z);
  Seconds(0.3f);
  EXPECT_TRUE(engine::Log::Contains("Started chasing FOOD"));  // born with an empty belly
  EXPECT_EQ(eating.currentFoodSource.Get(), meat->transform());
  EXPECT_EQ(food->_Zombie.Get(), z);
  EXPECT_EQ(z->currentZombieState, ZombieStates::Chasing);

  bool ate = false;
  for (int frame = 0; frame < 60 * 8 && !engine::Log::Contains("Belly Full"); ++frame) {
    rt->Tick();
    // Gathered over the frames, since eating may already have stopped by the time the full belly
    // is logged.
    ate |= eating.isEating;
  }
  ASSERT_TRUE(engine::Log::Contains("Belly Full"));
  EXPECT_TRUE(ate);
  EXPECT_LT(std::hypot(z->transform()->position().x, z->transform()->position().z - 5.0f), 1.0f);
  EXPECT_EQ(z->currentZombieState, ZombieStates::Patrolling);
  EXPECT_FLOAT_EQ(eating.currentHunger, 100.0f);
  EXPECT_FALSE(eating.canEat);
  EXPECT_FALSE(food->available());
  EXPECT_FALSE(eating.currentFoodSource);

  // Full for the belly time, then hunger drains; whatever falls to 1 or below is 0 at once.
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(eating.currentHunger, 100.0f);
  float lowestPositive = 100.0f;
  // About 0.1 seconds of the belly time remain and draining 100 at 60 a second takes about 1.7, so
  // three seconds are enough to reach zero. The lowest value above zero shows that hunger jumps to
  // 0 and does not creep through the last unit.
  for (int frame = 0; frame < 60 * 3; ++frame) {
    rt->Tick();
    if (eating.currentHunger > 0.0f) lowestPositive = std::min(lowestPositive, eating.currentHunger);
  }
  EXPECT_TRUE(eating.canEat);
  EXPECT_EQ(eating.currentHunger, 0.0f);
  EXPECT_GT(lowestPositive, 1.0f);
  // Hungry again, but the eaten food is no longer on offer.
  z->chaseBehaviour.CanChaseThisTarget(meat->transform());
  EXPECT_TRUE(engine::Log::Contains("Food is Un Available"));
  EXPECT_FALSE(eating.currentFoodSource);
}

TEST_F(Needs, ANoiseDrawsTheZombieThatThenTreatsItAsAReachedDestination) {
  Floor();
  Bake();
  auto* bottle = engine::GameObject::Create("Bottle");
  bottle->transform()->SetPosition({4, 0.2f, 3});
  auto* noise = bottle->AddComponent<Dravik::AudioTarget>();
  noise->enableAtStart = true;
  noise->AudioRange = 5.0f;
  auto* z = Zombie({0, 0, 0}, 180.0f);
  // Turned away from the bottle and seeing no further than 1 m, the zombie can be drawn by the
  // noise alone.
  z->sightBehaviour.Range = 1.0f;
  Wake(z);
  // The two waits bracket the start of the noise: nothing at 0.45 seconds, the trigger sphere and
  // the chase by 0.55.
  Seconds(0.45f);
  EXPECT_EQ(bottle->transform()->childCount(), 0);
  EXPECT_EQ(z->currentZombieState, ZombieStates::Idle);
  Seconds(0.1f);
  ASSERT_EQ(bottle->transform()->childCount(), 1);
  engine::GameObject* sphere = bottle->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(sphere->tag, "AwarenessTrigger");
  EXPECT_EQ(z->currentZombieState, ZombieStates::Chasing);
  EXPECT_EQ(z->chaseBehaviour.targetPosition.Get(), bottle->transform());
  Seconds(0.4f);
  // It is the same sphere, renamed and shrunk, not a second child. What drew the zombie thus
  // becomes the small mark that it has to reach.
  EXPECT_EQ(sphere->name, "Destination");
  EXPECT_EQ(sphere->tag, "Destination");
  EXPECT_EQ(sphere->layer, 11);
  EXPECT_LT(sphere->GetComponent<engine::SphereCollider>()->radius, 0.1f);
  bool reached = false;
  for (int frame = 0; frame < 60 * 6 && !reached; ++frame) {
    rt->Tick();
    reached = z->currentZombieState == ZombieStates::Idle;
  }
  EXPECT_TRUE(reached);
  EXPECT_LT(std::hypot(z->transform()->position().x - 4.0f, z->transform()->position().z - 3.0f), 0.6f);
  EXPECT_TRUE(z->patrolBehaviour.resetPath);
}

}  // namespace
}  // namespace zombietest
