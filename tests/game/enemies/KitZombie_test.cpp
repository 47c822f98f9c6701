/*
 * Drives the kit's zombie through its states and checks what it senses, what its blow hits and how
 * it dies. A test places the player, makes the zombie, wakes it and ticks once so that it settles,
 * then changes one thing and ticks again to see the answer. Hits, grenades and the player's death
 * event act at once, within the call, while sight, noise and the player's health are read on a
 * tick.
 */
#include <gtest/gtest.h>

#include <string>

#include "KitEnemyFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Events.h"
#include "game/enemies/ZombieDamagableHead.h"

namespace kittest {

using engine::Vector3;
using Brannoc::ZombieBehaviour;

// Any name not listed ends up as the attack state, so a misspelt one would not fail here. The
// state name check after ChangeState catches it.
static ZombieBehaviour::ZombieBehaviourState* ZombieStateNamed(ZombieBehaviour* z, const std::string& name) {
  if (name == "idle") return z->idleState.get();
  if (name == "patrol") return z->patrolState.get();
  if (name == "search") return z->searchState.get();
  if (name == "chase") return z->chaseState.get();
  return z->attackState.get();
}

// One row of the transition table: the state the zombie is put in, what surrounds it, and the
// state expected one tick later.
struct ZombieCase {
  const char* name;
  const char* from;
  Vector3 player;  // the zombie stands at the origin facing +z
  bool wall;
  bool noisy;      // the player moves (5 m of noise)
  const char* to;
};

TEST_F(KitEnemyTest, ZombieTransitionsFollowRangesSightAndNoise) {
  // Between 1 m and 2 m the zombie keeps what it is doing: at 1.5 m an idle one stays idle and an
  // attacking one goes on attacking. The gap keeps it from flickering between states at a single
  // limit. Noise replaces sight for a player behind it, but through a wall it leads only to a
  // search.
  const ZombieCase cases[] = {
      {"idle at 1.5 m neither attacks nor chases", "idle", {0, 0, 1.5f}, false, false, "idle"},
      {"idle attacks within 1 m", "idle", {0, 0, 0.9f}, false, false, "attack"},
      {"idle chases from 2 m", "idle", {0, 0, 2.0f}, false, false, "chase"},
      {"idle ignores a quiet player behind it", "idle", {0, 0, -5}, false, false, "idle"},
      {"a noisy player behind it is sensed", "idle", {0, 0, -4}, false, true, "chase"},
      {"a noisy player behind a wall is searched for", "idle", {0, 0, 4}, true, true, "search"},
      {"a quiet player behind a wall is not", "idle", {0, 0, 4}, true, false, "idle"},
      {"patrol searches for a noise", "patrol", {0, 0, 4}, true, true, "search"},
      {"attack keeps on at 1.5 m while seen", "attack", {0, 0, 1.5f}, false, false, "attack"},
      {"attack loses the player into search", "attack", {0, 0, 1.5f}, true, false, "search"},
      {"attack chases from 2 m", "attack", {0, 0, 3.0f}, false, false, "chase"},
      {"chase loses the player beyond 75 m", "chase", {0, 0, 76}, false, false, "search"},
      {"chase strikes within 1 m", "chase", {0, 0, 0.5f}, false, false, "attack"},
  };
  for (const ZombieCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Korvane::KorvaneFPSController* player = KitPlayer(c.player);
    // Half way between the two: a player at z = 4 gets a wall at 2, one at 1.5 gets it at 0.75.
    if (c.wall) WallAt(c.player.z / 2.0f);
    engine::GameObject* far = engine::GameObject::Create("Waypoint");
    far->transform()->SetPosition({50, 0, 0});
    ZombieBehaviour* zombie = KitZombie({0, 0, 0});
    // Patrol needs somewhere to go. The other rows leave the list empty, so an idle zombie has no
    // route to walk.
    if (std::string(c.from) == "patrol") zombie->waypoints.push_back({far->transform(), 0.0f});
    Wake(zombie);
    rt->Tick();
    // The first tick may already have moved the zombie on by its own senses, so the starting state
    // is forced afterwards. The assert proves it took hold before the tick that is judged.
    zombie->ChangeState(ZombieStateNamed(zombie, c.from));
    ASSERT_STREQ(zombie->StateName(), c.from);
    if (c.noisy) player->moveDir = {1, 0, 0};
    rt->Tick();
    EXPECT_STREQ(zombie->StateName(), c.to);
  }
}

TEST_F(KitEnemyTest, ZombieSearchFollowsTheNoiseWhileItLasts) {
  Korvane::KorvaneFPSController* player = KitPlayer({0, 0, 4});
  WallAt(2);
  ZombieBehaviour* zombie = KitZombie({0, 0, 0});
  Wake(zombie);
  rt->Tick();
  player->moveDir = {1, 0, 0};
  rt->Tick();
  ASSERT_STREQ(zombie->StateName(), "search");
  auto* search = zombie->searchState.get();
  // The search keeps a copy of the place where the noise was heard, not a link to the player. It
  // moves to x = 1 with the next noise and stays there when the player goes on to x = 2 in
  // silence.
  EXPECT_EQ(search->playerPosition, Vector3(0, 0, 4));
  player->transform()->SetPosition({1, 0, 4});
  player->moveDir = {1, 0, 0};
  rt->Tick();
  EXPECT_EQ(search->playerPosition, Vector3(1, 0, 4));
  player->moveDir = Vector3::zero();
  player->transform()->SetPosition({2, 0, 4});
  rt->Tick();
  EXPECT_EQ(search->playerPosition, Vector3(1, 0, 4)) << "a silent player is not followed";
}

TEST_F(KitEnemyTest, ZombieBlowHitsTheFirstColliderThatIsThePlayer) {
  Korvane::KorvaneFPSController* player = KitPlayer({0, 0, 1.0f});
  ZombieBehaviour* zombie = KitZombie({0, 0, 0});
  // Something else on the player's layer right where the blow lands, made before the player's
  // capsule is asked about.
  engine::GameObject* decoy = engine::GameObject::Create("Decoy");
  decoy->layer = zombietest::kPlayerLayer;
  decoy->transform()->SetPosition({0, 1, 1});
  decoy->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  Wake(zombie);
  rt->Tick();
  const int before = player->Health.currentHealth;
  zombie->OnAttack();
  // Exactly one blow of 5: the decoy in the same spot neither soaks it up nor makes it count
  // twice.
  EXPECT_EQ(player->Health.currentHealth, before - 5);
  player->transform()->SetPosition({0, 0, 5});
  rt->Tick();
  zombie->OnAttack();
  EXPECT_EQ(player->Health.currentHealth, before - 5) << "out of reach";
}

TEST_F(KitEnemyTest, ZombieHeadShotTriplesOnceAndDeathIsRaisedOnce) {
  KitPlayer({0, 0, -100});
  ZombieBehaviour* zombie = KitZombie({0, 0, 0});
  Part<Brannoc::ZombieDamagableHead>(zombie->gameObject(), {0, 1.7f, 0}, 3.0f);
  Wake(zombie);
  rt->Tick();
  int changes = 0;
  // The callback is given a plain function, which cannot capture a local counter. A local struct
  // may not have static data members either, so the count lives in a function's static and has to
  // be set to zero before use.
  struct HpProbe {
    static int& N() {
      static int n = 0;
      return n;
    }
    static void Bump() { ++N(); }
  };
  HpProbe::N() = 0;
  zombie->onHpChanged += Quillet::Core::Callback<>(&HpProbe::Bump);
  Shoot({0, 1.7f, -3}, 20.0f);
  Frames(5);
  changes = HpProbe::N();
  // The shot's 20 times the head's 3 is 60, which leaves 40. A single change notice shows that
  // head and body did not both pass the hit on.
  EXPECT_FLOAT_EQ(zombie->GetHP(), 40.0f);
  EXPECT_EQ(zombieHeadshots, 1);
  EXPECT_EQ(changes, 1);

  zombie->OnVehicleCollision();
  EXPECT_TRUE(zombie->IsAlive()) << "the first-person player drives nothing";
  // The grenade kills without touching the hit points, so they still read 40 at the end. The
  // second grenade and the hit of 100 reach a dead zombie and must change neither the hit points
  // nor the kill count.
  zombie->OnGrenadeHit(nullptr);
  zombie->OnGrenadeHit(nullptr);
  zombie->OnHit(100.0f, 1.0f, {});
  EXPECT_FALSE(zombie->IsAlive());
  EXPECT_EQ(zombieKilled, 1);
  EXPECT_FLOAT_EQ(zombie->GetHP(), 40.0f);
}

TEST_F(KitEnemyTest, AfterThePlayerDiesZombiesStandButStillDie) {
  Korvane::KorvaneFPSController* player = KitPlayer({0, 0, 5});
  ZombieBehaviour* raised = KitZombie({0, 0, 0});
  ZombieBehaviour* watching = KitZombie({3, 0, 0});
  Wake(raised);
  Wake(watching);
  rt->Tick();
  ASSERT_STREQ(raised->StateName(), "chase");
  Quillet::Core::Events::PlayerDied.Call();
  // Checked before any tick: the event itself switches both zombies. The tick after it shows that
  // a living player 5 m away does not draw them back into the chase.
  EXPECT_STREQ(raised->StateName(), "playerDied");
  EXPECT_STREQ(watching->StateName(), "playerDied");
  rt->Tick();
  EXPECT_STREQ(raised->StateName(), "playerDied");

  // The first-person player's own death is seen without the kit's event.
  Fresh();
  player = KitPlayer({0, 0, 5});
  ZombieBehaviour* zombie = KitZombie({0, 0, 0});
  Wake(zombie);
  rt->Tick();
  // No event is raised here, so the zombie has to notice the empty health on its next tick. A hit
  // must still lead from this state to death and be counted.
  player->Health.currentHealth = 0;
  rt->Tick();
  EXPECT_STREQ(zombie->StateName(), "playerDied");
  zombie->OnHit(100.0f, 1.0f, {});
  EXPECT_STREQ(zombie->StateName(), "death");
  EXPECT_EQ(zombieKilled, 1);
}

}  // namespace kittest
