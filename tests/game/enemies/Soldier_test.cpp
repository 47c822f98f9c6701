#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "engine/nav/AICharacterMover.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "game/enemies/AISoldierHead.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/enemies/EnemyWeapon.h"

namespace soldiertest {
namespace {

using engine::Vector3;

const char* Name(AISoldierScript::SoldierState s) {
  switch (s) {
    case AISoldierScript::SoldierState::patrol: return "patrol";
    case AISoldierScript::SoldierState::chase: return "chase";
    case AISoldierScript::SoldierState::attack: return "attack";
    case AISoldierScript::SoldierState::dead: return "dead";
  }
  return "?";
}

// Every way between the four states, each from a soldier that has just started patrolling 30 m
// in front of the player (outside its 20 m shooting distance), each checked one physics step
// after the event and again a second later.
TEST_F(SoldierTest, StateTransitions) {
  struct Case {
    std::string name;
    std::function<void(SoldierTest&, AISoldierScript&)> event;
    State next;        // right after the event and one physics step
    State settled;     // a second later
  };
  const std::vector<Case> cases = {
      {"nothing happens: it keeps patrolling, even with the player beside it",
       [](SoldierTest& t, AISoldierScript&) { t.PlacePlayer({1, 0, 30}); }, State::patrol, State::patrol},
      {"told of the player far away: chase", [](SoldierTest&, AISoldierScript& s) { s.DetectPlayer(); }, State::chase,
       State::chase},
      {"told of the player within shooting distance: chase, then attack",
       [](SoldierTest& t, AISoldierScript& s) {
         t.PlacePlayer({0, 0, 20});
         s.DetectPlayer();
       },
       State::attack, State::attack},
      {"shot while patrolling: chase", [](SoldierTest&, AISoldierScript& s) { s.OnGetHit(10); }, State::chase,
       State::chase},
      {"attacking, the player walks away: chase",
       [](SoldierTest& t, AISoldierScript& s) {
         t.PlacePlayer({0, 0, 20});
         s.DetectPlayer();
         t.Seconds(0.1f);
         ASSERT_EQ(s.AISoldierState, State::attack);
         t.PlacePlayer({0, 0, -15});
       },
       State::chase, State::chase},
      {"shot while attacking: chase, then back to attack",
       [](SoldierTest& t, AISoldierScript& s) {
         t.PlacePlayer({0, 0, 20});
         s.DetectPlayer();
         t.Seconds(0.1f);
         ASSERT_EQ(s.AISoldierState, State::attack);
         s.OnGetHit(10);
         EXPECT_EQ(s.AISoldierState, State::chase);
       },
       State::attack, State::attack},
      {"a lethal hit: dead", [](SoldierTest&, AISoldierScript& s) { s.OnGetHit(100); }, State::dead, State::dead},
      {"told of the player once dead: still dead",
       [](SoldierTest&, AISoldierScript& s) {
         s.OnGetHit(100);
         s.DetectPlayer();
       },
       State::dead, State::dead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AISoldierScript* s = Soldier({0, 0, 30}, 180.0f);
    ASSERT_TRUE(s);
    Seconds(0.1f);
    ASSERT_EQ(s->AISoldierState, State::patrol);
    c.event(*this, *s);
    Seconds(0.05f);
    EXPECT_STREQ(Name(s->AISoldierState), Name(c.next));
    Seconds(1.0f);
    EXPECT_STREQ(Name(s->AISoldierState), Name(c.settled));
  }
}

// The patrol alternates between the two points every 3 s, arrived or not, at the patrol speed;
// a chase walks to the player at the chase speed, an attack stands.
TEST_F(SoldierTest, PatrolSwitchesPointsEveryThreeSecondsAndEachStateSetsItsPace) {
  AISoldierScript* s = Soldier({0, 0, 30}, 180.0f);
  ASSERT_TRUE(s);
  auto* agent = s->GetComponent<engine::NavMeshAgent>();
  Seconds(0.1f);
  EXPECT_EQ(s->Target.Get(), pointA);
  EXPECT_EQ(s->AICC->target.Get(), pointA);
  EXPECT_FLOAT_EQ(agent->speed, s->PatrolSpeed);
  Seconds(3.0f);
  EXPECT_EQ(s->Target.Get(), pointB);
  Seconds(3.0f);
  EXPECT_EQ(s->Target.Get(), pointA);
  EXPECT_LT(Vector3::Distance(s->transform()->position(), {0, 0, 30}), 5.0f) << "it stays between its points";

  s->DetectPlayer();
  Seconds(0.1f);
  EXPECT_EQ(s->Target.Get(), player->transform());
  EXPECT_FLOAT_EQ(agent->speed, s->ChaseSpeed);
  const float before = s->transform()->position().z;
  Seconds(1.0f);
  EXPECT_LT(s->transform()->position().z, before - 1.5f) << "it runs toward the player";
  Seconds(3.0f);
  EXPECT_EQ(s->AISoldierState, State::attack);
  EXPECT_FLOAT_EQ(agent->speed, 0.0f);
  EXPECT_EQ(s->Target.Get(), player->transform()) << "the ended patrol routine took nothing back";
}

// In attack bursts start at most once a second; each tries 3 or 4 shots 0.05 s apart, and with
// the weapon re-armed only 0.14 s after a shot, a burst fires one or two bullets.
TEST_F(SoldierTest, AttackFiresBurstsAtMostOncePerSecond) {
  AISoldierScript* s = Soldier({0, 0, 10}, 180.0f);
  ASSERT_TRUE(s);
  Seconds(0.1f);
  ASSERT_EQ(s->AISoldierState, State::patrol);
  s->DetectPlayer();
  std::vector<float> starts;
  std::vector<int> lengths;
  int lastAttempts = 0;
  int bullets = 0;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    rt->RunFrames(1);
    const int attempts = s->burstAttempts();
    if (attempts == 1 && lastAttempts != 1) {
      starts.push_back(engine::Time::time());
      lengths.push_back(s->burstLength());
    }
    lastAttempts = attempts;
    bullets += NewBullets();
  }
  ASSERT_GE(starts.size(), 4u);
  EXPECT_LE(starts.size(), 6u);
  for (size_t k = 1; k < starts.size(); ++k) EXPECT_GE(starts[k] - starts[k - 1], 0.999f) << "burst " << k;
  for (int n : lengths) EXPECT_TRUE(n == 3 || n == 4) << n;
  EXPECT_GE(bullets, static_cast<int>(starts.size()));
  EXPECT_LE(bullets, 2 * static_cast<int>(starts.size()));
}

// The soldier's own bullets reach the player through the bullet sensor: 5 a bullet, whatever
// its damage, until the soldier is dead.
TEST_F(SoldierTest, BurstsHurtThePlayerThroughItsSensorUntilTheSoldierDies) {
  AISoldierScript* s = Soldier({0, 0, 12}, 180.0f);
  ASSERT_TRUE(s);
  auto* fps = player->GetComponent<Korvane::KorvaneFPSController>();
  Seconds(0.1f);
  const int full = fps->Health.currentHealth;
  ASSERT_GT(full, 0);
  s->DetectPlayer();
  Seconds(3.0f);
  const int hurt = full - fps->Health.currentHealth;
  EXPECT_GT(hurt, 0);
  EXPECT_EQ(hurt % 5, 0) << hurt;
  s->OnGetHit(100);
  const int atDeath = fps->Health.currentHealth;
  Seconds(2.0f);
  EXPECT_LE(atDeath - fps->Health.currentHealth, 5) << "at most a bullet already in flight";
}

// The firearm's two hits: 10 on the body, 100 on the head; exactly 100 is a head shot.
TEST_F(SoldierTest, HitsTakeHealthAndExactlyOneHundredIsAHeadShot) {
  struct Case {
    const char* name;
    float health;
    std::vector<float> hits;
    float left;
    int headShots;
    int kills;
  };
  const Case cases[] = {
      {"a body hit on a fresh soldier", 100, {10}, 90, 0, 0},
      {"a head hit on a fresh soldier", 100, {100}, 0, 1, 1},
      {"a head hit on a soldier with 30 left", 30, {100}, -70, 1, 1},
      {"ten body hits", 100, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 0, 0, 1},
      {"hits on the dying soldier do nothing", 100, {100, 100, 10}, 0, 1, 1},
      {"a hit of 99.5 is no head shot", 100, {99.5f}, 0.5f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameController_Script::HeadShotCount = 0;
    level->EnemiesKilled = 0;
    AISoldierScript* s = Soldier({0, 0, 20});
    ASSERT_TRUE(s);
    auto* bar = engine::GameObject::Create("Health Fill")->AddComponent<engine::Image>();
    s->healthFill = bar;
    Seconds(0.05f);
    s->health = c.health;
    for (float h : c.hits) s->OnGetHit(h);
    EXPECT_FLOAT_EQ(s->health, c.left);
    EXPECT_NEAR(bar->fillAmount(), std::max(0.0f, c.left / 100.0f), 1e-5f);
    EXPECT_EQ(GameController_Script::HeadShotCount, c.headShots);
    EXPECT_EQ(level->EnemiesKilled, c.kills);
    EXPECT_EQ(s->AISoldierState, c.kills ? State::dead : State::chase);
    engine::ObjectOps::DestroyImmediate(s->gameObject());
  }
}

// A soldier registers once when it starts and dies once: the kill is reported once, the death
// events fire once, the body goes 2.5 s later, and nothing afterwards reports again.
TEST_F(SoldierTest, RegistersOnStartAndDiesOnce) {
  AISoldierScript* s = Soldier({0, 0, 20});
  ASSERT_TRUE(s);
  int deathEvents = 0;
  s->OnEnemyDeathEvents.AddListener([&] { ++deathEvents; });
  EXPECT_EQ(level->TotalEnemies, 0) << "registration waits for Start";
  Seconds(0.05f);
  EXPECT_EQ(level->TotalEnemies, 1);
  engine::Ref<engine::GameObject> body = s->gameObject();
  auto* animator = s->anim.Get();
  ASSERT_TRUE(animator);

  s->OnGetHit(100);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Death");
  s->OnGetHit(100);
  s->OnGetHit(10);
  s->DetectPlayer();
  Seconds(2.3f);
  ASSERT_TRUE(body);
  EXPECT_EQ(s->AISoldierState, State::dead);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Death") << "no hit reaction after death";
  Seconds(0.3f);
  EXPECT_FALSE(body) << "gone 2.5 s after its death";
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_EQ(level->TotalEnemies, 1);
  EXPECT_EQ(GameController_Script::HeadShotCount, 1);
  EXPECT_EQ(deathEvents, 1);
}

// Without a level controller in the scene the weapon has no one to aim at: the muzzle keeps its
// aim, the bullet still leaves it, and the missing controller is logged once, not per shot.
TEST_F(SoldierTest, FireWithoutALevelControllerKeepsTheMuzzleAimAndLogsOnce) {
  engine::ObjectOps::DestroyImmediate(level->gameObject());
  level = nullptr;
  AISoldierScript* s = Soldier({0, 0, 20});
  ASSERT_TRUE(s);
  Seconds(0.05f);
  auto* weapon = s->GetComponent<Brannoc::EnemyWeapon>();
  ASSERT_TRUE(weapon);
  engine::Transform* muzzle = weapon->BulletPosition.Get();
  ASSERT_TRUE(muzzle);
  engine::Log::Clear();
  // The muzzle rides the animated rifle: what Fire must keep is its pose on the rifle.
  engine::Quaternion aim = muzzle->localRotation();
  EXPECT_TRUE(weapon->Fire());
  EXPECT_LT(engine::Quaternion::Angle(muzzle->localRotation(), aim), 0.01f);
  int bullets = NewBullets();
  Seconds(0.2f);
  aim = muzzle->localRotation();
  EXPECT_TRUE(weapon->Fire());
  EXPECT_LT(engine::Quaternion::Angle(muzzle->localRotation(), aim), 0.01f);
  bullets += NewBullets();
  EXPECT_EQ(bullets, 2) << "the bullets still leave the muzzle";
  int warnings = 0;
  for (const engine::LogLine& line : engine::Log::Lines())
    if (line.level != engine::LogLevel::Info) ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace soldiertest
