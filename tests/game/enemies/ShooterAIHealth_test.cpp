/*
 * Tests how a shooter AI takes damage: dying once, being cleared away, flinching, holding its fire
 * and, for a companion, being barred from harm. Hits go in through Health.onDamage(), and the
 * effects are read from the health value, the state, the animator parameters and the level's
 * counts. Reactions that play out over time are checked after a wait fitted to the 0.5 s hit clip
 * and the cooldown that follows it. The last test covers the walking pace while time stands still.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ShooterAIFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"

namespace shooteraitest {
namespace {

using Korvane::AIType;
using Korvane::ShooterAIStateManager;
using Korvane::ShooterAIStates;
using engine::Vector3;
using ShooterAIHealthTest = ShooterAITest;

TEST_F(ShooterAIHealthTest, AnEnemyDiesOnceWhateverHitsItAfterwards) {
  struct DeathCase {
    const char* name;
    bool fade;
  };
  for (const DeathCase& c : {DeathCase{"the body stays", false}, DeathCase{"the body fades", true}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    Floor();
    Bake();
    GameController_Script* level = Level();
    auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
    ai->Health.FadeMesh = c.fade;
    ai->Health.fadeDelay = 0.2f;
    ai->Health.fadeDuration = 0.3f;
    Wake(ai);
    rt->Tick();
    ASSERT_EQ(level->TotalEnemies, 1) << "an enemy counts for the level";
    int deaths = 0;
    ai->OnDeath.AddListener([&deaths] { ++deaths; });
    // Held as Refs because death destroys some of these: a Ref tests false once its object is
    // gone, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> body = ai->gameObject();
    engine::Ref<ShooterAIStateManager> manager = ai;
    engine::Ref<engine::GameObject> marker = ai->ChaseBehaviour.lastPlayerPosition;
    ai->Health.onDamage(60);
    ai->Health.onDamage(60);
    ai->Health.onDamage(60);  // in the death state: ignored
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(level->EnemiesKilled, 1);
    // 100 - 60 - 60 = -20: the second hit kills, and a third one that counted would have left -80.
    EXPECT_EQ(ai->Health.Health, -20);
    EXPECT_EQ(ai->currentShooterState, ShooterAIStates::Die);
    rt->Tick();
    EXPECT_FALSE(marker);
    EXPECT_TRUE(body->GetComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_FALSE(body->GetComponent<engine::NavMeshAgent>());
    EXPECT_FALSE(body->GetComponent<engine::Rigidbody>());
    if (!c.fade) {
      EXPECT_FALSE(manager) << "without a fade the state manager goes and the body stays";
      EXPECT_TRUE(body);
    } else {
      // Here the manager must still exist, as the fade has yet to run: 0.2 s of delay plus 0.3 s
      // of fading, well within the second waited below.
      ASSERT_TRUE(manager);
      manager->Health.onDamage(60);
      EXPECT_EQ(deaths, 1);
      EXPECT_EQ(level->EnemiesKilled, 1);
      Seconds(1.0f);
      EXPECT_FALSE(body) << "the faded body is removed";
    }
  }
}

TEST_F(ShooterAIHealthTest, ADeadAIStopsLookingAndSearching) {
  Floor();
  Bake();
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
  // With the fade on, the state manager stays after death, so ai can still be read below; without
  // it the manager would be removed, as the test above shows.
  ai->Health.FadeMesh = true;
  ai->Health.fadeDelay = 10.0f;  // the body lies there a while
  Wake(ai);
  rt->Tick();
  ai->Health.onDamage(500);
  // Comes in after the death, 4 m straight ahead with nothing in between, where a living enemy
  // would see and shoot.
  Korvane::KorvaneFPSController* player = Player({0, 0.05f, 4});
  Seconds(1.0f);
  EXPECT_TRUE(ai->SightBehaviour.visibleTargets.empty());
  EXPECT_TRUE(ai->AttackBehaviour.visibleTargets.empty());
  EXPECT_FALSE(ai->AttackBehaviour.Player);
  EXPECT_EQ(player->Health.currentHealth, player->Health.Health);
  EXPECT_EQ(ai->currentShooterState, ShooterAIStates::Die);
}

TEST_F(ShooterAIHealthTest, HitReactionsCycleTheirIdsAndHoldTheAIStillAWhile) {
  Floor();
  Bake();
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
  ai->Health.Health = 1000;
  Wake(ai);
  rt->Tick();
  std::vector<int> ids;
  for (int hit = 0; hit < 5; ++hit) {
    ai->Health.onDamage(1);
    ids.push_back(ai->_animator->GetInteger("HitID"));
    rt->RunFrames(2);
    if (hit == 0) {
      EXPECT_TRUE(ai->Health.DisableMotion) << "the hit state holds motion";
      EXPECT_FALSE(ai->setHandsIK) << "and lets go of the weapon";
    }
    Seconds(1.5f);  // the hit plays, then the cooldown runs out
    EXPECT_FALSE(ai->Health.cooldown);
    EXPECT_TRUE(ai->setHandsIK);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 1, 2}));
  EXPECT_EQ(ai->Health.Health, 995);
}

TEST_F(ShooterAIHealthTest, AnAIHitInTheMiddleOfAFightStopsFiringUntilTheCooldownEnds) {
  Floor();
  Bake();
  Korvane::KorvaneFPSController* player = Player({0, 0.05f, 5});
  player->Health.Health = 100000;
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
  ai->Health.Health = 1000;
  Wake(ai);
  Seconds(0.4f);
  ASSERT_EQ(ai->currentShooterState, ShooterAIStates::Firing);
  ai->Health.onDamage(1);
  rt->RunFrames(2);
  // Read after the two frames, so a shot fired before the hit state takes hold is not held against
  // it.
  const int ammo = ai->WeaponBehaviour.Ammo;
  // The hit state (0.5 s) and the cooldown (0.85 s) pass with no shot.
  Seconds(1.2f);
  EXPECT_EQ(ai->WeaponBehaviour.Ammo, ammo);
  // Makes 2.7 s since that reading, past the 1.35 s of hit and cooldown by more than the second
  // between two shots.
  Seconds(1.5f);
  EXPECT_LT(ai->WeaponBehaviour.Ammo, ammo);
}

TEST_F(ShooterAIHealthTest, ACompanionBarredFromDamageFlinchesButNeverDies) {
  Floor();
  Bake();
  GameController_Script* level = Level();
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Companion);
  ai->CompanionBehaviour.AllowDamageFromPlayer = false;
  Wake(ai);
  rt->Tick();
  EXPECT_EQ(level->TotalEnemies, 0) << "a companion is no enemy of the level";
  for (int hit = 0; hit < 5; ++hit) {
    ai->Health.onDamage(50);
    // No frame runs between these hits, so the id is stepped by onDamage itself and not by the
    // animation.
    EXPECT_EQ(ai->_animator->GetInteger("HitID"), hit % 3 + 1);
  }
  EXPECT_EQ(ai->Health.Health, 100);
  EXPECT_NE(ai->currentShooterState, ShooterAIStates::Die);
}

TEST_F(ShooterAIHealthTest, APausedFrameKeepsTheWalkingPace) {
  Floor();
  Bake();
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Companion);
  ai->Player = Player({0, 0.05f, 15});
  Wake(ai);
  Seconds(2.0f);
  engine::NavMeshAgent* agent = ai->_shooterAIAgent.Get();
  ASSERT_EQ(ai->currentShooterState, ShooterAIStates::Patrol);
  const float pace = agent->speed;
  // An agent that stood still would keep a pace of 0 and pass the checks below for nothing.
  ASSERT_GT(pace, 0.5f);
  engine::Time::SetTimeScale(0.0f);
  rt->RunFrames(3);
  ASSERT_EQ(engine::Time::deltaTime(), 0.0f);
  // Called directly with deltaTime at 0: a speed worked out as distance over time would turn into
  // infinity or NaN here, so the old pace has to be kept.
  ai->OnAnimatorMove();
  EXPECT_TRUE(std::isfinite(agent->speed));
  EXPECT_FLOAT_EQ(agent->speed, pace);
  engine::Time::SetTimeScale(1.0f);
  Seconds(0.5f);
  EXPECT_GT(ai->transform()->position().z, 2.0f) << "and walks on once play resumes";
}

}  // namespace
}  // namespace shooteraitest
