/*
 * Drives kit soldiers through their state machine and checks the state name, hit points and events
 * that result. A soldier is configured while switched off, woken, and given one tick to start;
 * after that a test may force a state with ChangeState and let further ticks decide where it goes.
 * Most soldiers have no navigation agent, so distances stay as placed unless a test moves
 * something. Later tests cover bullets, grenades, a missing player and the clamping of settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "KitEnemyFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyDamagableHead.h"
#include "game/enemies/EnemyHealthBar.h"

namespace kittest {

using engine::Vector3;
using Brannoc::EnemyBehaviour;

// The state a soldier is put in, where the player stands, and what it must be in after a frame.
struct SoldierCase {
  const char* name;
  const char* from;      // "idle", "patrol", "search", "chase", "attack"
  Vector3 player;        // feet; the soldier stands at the origin facing +z
  bool wall;             // a wall halfway hides the player from the vision ray
  bool searchNone;       // SearchSettings None
  bool waypoints;        // one patrol waypoint far away
  const char* to;
};

// A name that is not listed yields the attack state. A misspelt one is caught by the assertion
// that follows ChangeState, because the state's own name will not match.
static EnemyBehaviour::EnemyBehaviourState* StateNamed(EnemyBehaviour* s, const std::string& name) {
  if (name == "idle") return s->idleState.get();
  if (name == "patrol") return s->patrolState.get();
  if (name == "search") return s->searchState.get();
  if (name == "chase") return s->chaseState.get();
  return s->attackState.get();
}

// The table brackets the limits: a visible player at 35 or nearer is attacked, and from 40 up to
// 150 is chased. In between the soldier keeps its state, so at 37 idle stays idle, attack stays
// attack and chase stays chase. This gap stops it from flipping between states at a single border.
TEST_F(KitEnemyTest, SoldierTransitionsFollowRangesViewAndRay) {
  const SoldierCase cases[] = {
      {"idle at 37 m neither chases nor attacks", "idle", {0, 0, 37}, false, false, false, "idle"},
      {"idle chases from 40 m", "idle", {0, 0, 40}, false, false, false, "chase"},
      {"idle attacks within 35 m", "idle", {0, 0, 35}, false, false, false, "attack"},
      {"idle ignores a player behind it", "idle", {0, 0, -10}, false, false, false, "idle"},
      {"idle ignores a player behind a wall", "idle", {0, 0, 20}, true, false, false, "idle"},
      {"idle without search never chases", "idle", {0, 0, 45}, false, true, false, "idle"},
      {"idle without search still attacks", "idle", {0, 0, 20}, false, true, false, "attack"},
      {"patrol attacks", "patrol", {0, 0, 20}, false, false, true, "attack"},
      {"patrol chases", "patrol", {0, 0, 60}, false, false, true, "chase"},
      {"patrol ignores a player behind it", "patrol", {0, 0, -20}, false, false, true, "patrol"},
      {"attack keeps attacking at 37 m", "attack", {0, 0, 37}, false, false, false, "attack"},
      {"attack chases from 40 m", "attack", {0, 0, 40}, false, false, false, "chase"},
      {"attack keeps shooting a visible player behind it", "attack", {0, 0, -20}, false, false, false, "attack"},
      {"attack loses the player into search", "attack", {0, 0, 20}, true, false, false, "search"},
      {"attack without search falls back to patrol", "attack", {0, 0, 20}, true, true, true, "patrol"},
      {"attack without search or waypoints idles", "attack", {0, 0, 20}, true, true, false, "idle"},
      {"chase attacks within 35 m", "chase", {0, 0, 30}, false, false, false, "attack"},
      {"chase keeps chasing at 37 m", "chase", {0, 0, 37}, false, false, false, "chase"},
      {"chase loses the player behind a wall", "chase", {0, 0, 60}, true, false, false, "search"},
      {"chase loses the player beyond 150 m", "chase", {0, 0, 151}, false, false, false, "search"},
      {"search chases a seen player", "search", {0, 0, 60}, false, false, false, "chase"},
      {"search does not attack at once", "search", {0, 0, 20}, false, false, false, "search"},
  };
  for (const SoldierCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    KitPlayer(c.player);
    // Halfway to the player, so a player at 20 has the wall at 10 and one at 60 has it at 30.
    if (c.wall) WallAt(c.player.z / 2.0f);
    engine::GameObject* far = engine::GameObject::Create("Waypoint");
    far->transform()->SetPosition({50, 0, 0});
    EnemyBehaviour* soldier = Soldier({0, 0, 0});
    // Both settings have to be in place before the soldier wakes and picks its first state.
    if (c.searchNone) soldier->AI_Behaviour.SearchSettings = Brannoc::SearchSettings::None;
    if (c.waypoints) soldier->PatrollingSettings.Waypoints.push_back({far->transform(), 0.0f});
    Wake(soldier);
    rt->Tick();
    // The start-up tick may already have moved the soldier to another state, so the wanted one is
    // forced here. The next tick then makes exactly one decision from it.
    soldier->ChangeState(StateNamed(soldier, c.from));
    ASSERT_STREQ(soldier->StateName(), c.from);
    rt->Tick();
    EXPECT_STREQ(soldier->StateName(), c.to);
  }
}

TEST_F(KitEnemyTest, SoldierStartsInPatrolWithWaypointsElseIdle) {
  // Both soldiers face +z with the player behind them, so sight cannot change their starting
  // state.
  KitPlayer({0, 0, -100});
  engine::GameObject* point = engine::GameObject::Create("Waypoint");
  EnemyBehaviour* walker = Soldier({5, 0, 0});
  walker->PatrollingSettings.Waypoints.push_back({point->transform(), 1.0f});
  EnemyBehaviour* stander = Soldier({-5, 0, 0});
  Wake(walker);
  Wake(stander);
  rt->Tick();
  EXPECT_STREQ(walker->StateName(), "patrol");
  EXPECT_STREQ(stander->StateName(), "idle");
}

TEST_F(KitEnemyTest, SearchAttacksOnlyAfterThreeTenthsWithoutABreak) {
  KitPlayer({0, 0, 20});
  engine::GameObject* wall = WallAt(10);
  // Built now but switched off, so that it can block the view for a single frame later.
  wall->SetActive(false);
  EnemyBehaviour* soldier = Soldier({0, 0, 0});
  Wake(soldier);
  rt->Tick();
  soldier->ChangeState(soldier->searchState.get());
  Seconds(0.2f);
  EXPECT_STREQ(soldier->StateName(), "search");
  wall->SetActive(true);  // one frame out of sight starts the count again
  rt->Tick();
  wall->SetActive(false);
  Seconds(0.25f);
  EXPECT_STREQ(soldier->StateName(), "search") << "0.45 s in search, but only 0.25 s since the break";
  // Brings the unbroken sight to about 0.35 seconds, past the 0.3 that an attack needs.
  Seconds(0.1f);
  EXPECT_STREQ(soldier->StateName(), "attack");
}

// Search heads for the place where the player was when the state began. With the player gone from
// there and out of sight, arriving must end in idle.
TEST_F(KitEnemyTest, SearchEndsIdleWhereThePlayerWasOnceItIsGone) {
  Korvane::KorvaneFPSController* player = KitPlayer({0, 0, 45});
  EnemyBehaviour* soldier = Soldier({0, 0, 0});
  Wake(soldier);
  rt->Tick();
  soldier->ChangeState(soldier->searchState.get());  // remembers (0, 0, 45)
  // Stands in for the walk, as this soldier has no agent: 0.3 short of the remembered point counts
  // as having arrived.
  soldier->transform()->SetPosition({0, 0, 44.7f});
  player->transform()->SetPosition({0, 0, 80});
  // Hides the player's new place at 80; a visible player would start a chase instead.
  WallAt(60);
  rt->Tick();
  EXPECT_STREQ(soldier->StateName(), "idle");
}

// The direction is -1 from the start, turns to 1 at 0.8 seconds and back to -1 at 1.6. The checks
// at 0.1, 0.6, 0.9, 1.5 and 1.7 lie on either side of those changes.
TEST_F(KitEnemyTest, StrafingReversesAtOnceThenEveryEightTenths) {
  Floor(60);
  KitPlayer({0, 0, 20});
  EnemyBehaviour* soldier = Soldier({0, 0, 0});
  auto* capsule = soldier->gameObject()->AddComponent<engine::CharacterController>();
  capsule->center = {0, 1, 0};
  // Has to be chosen before Wake, because it decides which attack state is built; the static_cast
  // below is valid only for the strafing one.
  soldier->AI_Behaviour.AttackMotion = Brannoc::AttackMotion::Strafe;
  Wake(soldier);
  rt->Tick();
  ASSERT_STREQ(soldier->StateName(), "attack");
  auto* strafe = static_cast<EnemyBehaviour::StrafeAttackState*>(soldier->attackState.get());
  Seconds(0.1f);
  EXPECT_EQ(strafe->moveDirection, -1.0f) << "the first step goes left";
  Seconds(0.5f);
  EXPECT_EQ(strafe->moveDirection, -1.0f);
  const float left = soldier->transform()->position().x;
  // Speed 3 for 0.6 seconds to the left gives -1.8.
  EXPECT_NEAR(left, -3.0f * 0.6f, 0.25f);
  Seconds(0.3f);  // 0.9 s
  EXPECT_EQ(strafe->moveDirection, 1.0f);
  Seconds(0.6f);  // 1.5 s
  EXPECT_EQ(strafe->moveDirection, 1.0f);
  // From 0.6 to 1.5 the soldier goes left for 0.2 seconds and right for 0.7, a net gain of about
  // 1.5, so a margin of 1 is enough.
  EXPECT_GT(soldier->transform()->position().x, left + 1.0f);
  Seconds(0.2f);  // 1.7 s
  EXPECT_EQ(strafe->moveDirection, -1.0f);
  EXPECT_FALSE(soldier->updateSpineIK) << "no spine aiming while strafing";
}

TEST_F(KitEnemyTest, HeadShotDoublesTheBulletAndRaisesTheEventOnce) {
  KitPlayer({0, 0, -100});
  EnemyBehaviour* soldier = Soldier({0, 0, 0});
  // The parts are spheres of radius 0.25 at heights 1.7 and 1.0. They do not overlap, so a bullet
  // flying level at either height meets just one of them.
  Part<Brannoc::EnemyDamagableHead>(soldier->gameObject(), {0, 1.7f, 0}, 2.0f);
  Part<Brannoc::EnemyDamagable>(soldier->gameObject(), {0, 1.0f, 0}, 1.0f);
  engine::Image* fill = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
  auto* bar = soldier->gameObject()->AddComponent<Brannoc::EnemyHealthBar>();
  bar->fillImage = fill;
  Wake(soldier);
  rt->Tick();
  Shoot({0, 1.7f, -3}, 30.0f);
  Frames(5);
  // 100 - 30 * 2 = 40 for the head, and the bar shows that as 0.4. The later body shot takes 30 *
  // 1 and leaves 10.
  EXPECT_FLOAT_EQ(soldier->GetHP(), 40.0f);
  EXPECT_EQ(enemyHeadshots, 1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
  EXPECT_STREQ(soldier->StateName(), "idle") << "a hit does not alert the enemy";
  Shoot({0, 1.0f, -3}, 30.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(soldier->GetHP(), 10.0f);
  EXPECT_EQ(enemyHeadshots, 1) << "a body hit is no head shot";
}

// The two ways to die treat hit points differently: bullets subtract them and may go below 0,
// while a grenade leaves them untouched. Either way the kill is reported once.
TEST_F(KitEnemyTest, SoldierDiesOnceByBulletOrGrenade) {
  KitPlayer({0, 0, -100});
  EnemyBehaviour* shot = Soldier({3, 0, 0});
  EnemyBehaviour* blown = Soldier({-3, 0, 0});
  engine::GameObject* holder = engine::GameObject::Create("Bar");
  blown->gameObject()->AddComponent<Brannoc::EnemyHealthBar>()->holder = holder->transform();
  Wake(shot);
  Wake(blown);
  rt->Tick();
  shot->OnHit(60.0f, 1.0f, {});
  // 100 - 60 - 60 = -20. The value is not clamped at 0, and it must stay there through the later
  // hits.
  shot->OnHit(60.0f, 1.0f, {});
  EXPECT_STREQ(shot->StateName(), "death");
  EXPECT_FALSE(shot->IsAlive());
  shot->OnHit(60.0f, 1.0f, {});
  shot->OnGrenadeHit(nullptr);
  EXPECT_FLOAT_EQ(shot->GetHP(), -20.0f) << "bullets on a dead enemy change nothing";
  EXPECT_EQ(enemyKilled, 1);

  blown->OnGrenadeHit(nullptr);
  EXPECT_FLOAT_EQ(blown->GetHP(), 100.0f) << "a grenade kills whatever hp is left";
  EXPECT_EQ(enemyKilled, 2);
  blown->OnGrenadeHit(nullptr);
  EXPECT_EQ(enemyKilled, 2);
  EXPECT_FALSE(holder->activeSelf()) << "the bar goes with its enemy";
}

TEST_F(KitEnemyTest, WithoutAPlayerTheSoldierIdlesAndSaysSoOnce) {
  EnemyBehaviour* soldier = Soldier({0, 0, 0});
  // With a waypoint the soldier would normally start in patrol, so ending in idle shows that the
  // missing player takes precedence.
  soldier->PatrollingSettings.Waypoints.push_back({soldier->transform(), 0.0f});
  Wake(soldier);
  Frames(30);
  EXPECT_STREQ(soldier->StateName(), "idle");
  EXPECT_EQ(engine::Log::Count("has no player to fight"), 1);
  // A player that turns up later is taken up.
  KitPlayer({0, 0, 20});
  // One frame may go to finding the new player and the next to acting on it; at 20 it is within
  // attack range.
  Frames(2);
  EXPECT_STREQ(soldier->StateName(), "attack");
}

// OnValidate is called directly on a soldier that was never woken, so only the settings matter
// here.
TEST_F(KitEnemyTest, ValidationClampsRadiiAndShotDelay) {
  EnemyBehaviour* soldier = Soldier({0, 0, 0});
  soldier->InnerAttackRadius = 50.0f;
  soldier->OuterAttackRadius = 40.0f;
  soldier->OnValidate();
  EXPECT_FLOAT_EQ(soldier->InnerAttackRadius, 40.0f);
  // Inner 50 is pulled down to the outer 40, and outer is then lifted to 40.1 so that inner stays
  // strictly smaller.
  EXPECT_FLOAT_EQ(soldier->OuterAttackRadius, 40.1f);
  EXPECT_FLOAT_EQ(soldier->MaxPlayerDetectionRadius, 150.0f);
  EXPECT_EQ(engine::Log::Count("InnerAttackRadius must be less than OuterAttackRadius."), 1);

  soldier->MaxPlayerDetectionRadius = 30.0f;
  soldier->WeaponSettings.TimeBeforeShot = -1.0f;
  soldier->OnValidate();
  // 30 lies below the outer radius of 40.1, so it is raised to 0.1 above it.
  EXPECT_FLOAT_EQ(soldier->MaxPlayerDetectionRadius, 40.2f);
  EXPECT_FLOAT_EQ(soldier->WeaponSettings.TimeBeforeShot, 0.0f);

  auto* weapon = soldier->gameObject()->AddComponent<Brannoc::EnemyWeapon>();
  soldier->WeaponSettings.Weapon = weapon;
  soldier->WeaponSettings.TimeBeforeShot = 1.0f;
  soldier->OnValidate();
  // With a weapon attached, the delay also has an upper limit, the weapon's ShootFrequency.
  EXPECT_FLOAT_EQ(soldier->WeaponSettings.TimeBeforeShot, weapon->ShootFrequency);
  // One message came from the negative delay and one from the delay that was too long.
  EXPECT_EQ(engine::Log::Count("TimeBeforeShot has to be more or equal 0"), 2);
}

}  // namespace kittest
