/*
 * Tests what a shooter AI fires at and what its shots do: the rhythm of magazine and reload, the
 * damage range, hit effects, cover, and the choice among several targets. The usual path is to
 * build the figures, wake them, and let the AI's own search fill the target slots in
 * AttackBehaviour; firing then spends Ammo and lowers the target's health. Shots are not observed
 * directly but inferred from changes in ammo and health. Where a figure is only there to be shot
 * at, its target masks are emptied so that it does not fight back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShooterAIFixture.h"
#include "engine/anim/Animator.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Log.h"
#include "game/enemies/Turret.h"

namespace shooteraitest {
namespace {

using Korvane::AIType;
using Korvane::ShooterAIStateManager;
using Korvane::ShooterAIStates;
using engine::Vector3;
using ShooterAIShotsTest = ShooterAITest;

// A player who cannot die, `distance` in front of an enemy at the origin.
Korvane::KorvaneFPSController* Target(ShooterAITest& t, float distance) {
  Korvane::KorvaneFPSController* player = t.Player({0, 0.05f, distance});
  // Set before the first tick, at which currentHealth starts from this value. At 9 points a shot
  // at most, no test here comes near to using it up.
  player->Health.Health = 100000;
  return player;
}

TEST_F(ShooterAIShotsTest, AMagazineIsTwentyShotsAFireDelayApartThenOneReloadRefillsIt) {
  Floor();
  Bake();
  Korvane::KorvaneFPSController* player = Target(*this, 5);
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
  Wake(ai);
  rt->Tick();
  std::vector<float> shotTimes;
  std::vector<int> damage;
  int reloads = 0;
  int health = player->Health.currentHealth, ammo = ai->WeaponBehaviour.Ammo;
  bool wasReloading = false, sawReloadState = false;
  float refilledAt = -1.0f;
  // 26 s hold one reload but not a second: 20 shots a little over 1 s apart take about 21 s and
  // the reload 1 s, which leaves time for some more shots but not for another 20.
  for (int frame = 0; frame < 60 * 26; ++frame) {
    rt->Tick();
    const float now = static_cast<float>(frame) / 60.0f;
    // A shot shows as a drop in ammo since the previous frame; the refill is a rise and is not
    // counted. For this to work, the last frame's values are stored at the very end of the loop
    // body.
    if (ai->WeaponBehaviour.Ammo < ammo) shotTimes.push_back(now);
    if (player->Health.currentHealth < health) damage.push_back(health - player->Health.currentHealth);
    const bool reloading = ai->_animator->GetBool("isReloading");
    sawReloadState = sawReloadState || ai->currentShooterState == ShooterAIStates::Reload;
    if (reloading && !wasReloading) ++reloads;
    if (!reloading && wasReloading) {
      EXPECT_EQ(ai->WeaponBehaviour.Ammo, 20) << "full when the reload ends";
      refilledAt = now;
    }
    wasReloading = reloading;
    health = player->Health.currentHealth;
    ammo = ai->WeaponBehaviour.Ammo;
  }
  ASSERT_GT(refilledAt, 0.0f);
  // Twenty before the reload, then it fires on.
  size_t before = 0;
  while (before < shotTimes.size() && shotTimes[before] < refilledAt) ++before;
  ASSERT_EQ(before, 20u);
  EXPECT_GT(shotTimes.size(), 20u);
  // One shot per FireDelay: the timer's reset step comes on top.
  for (size_t i = 1; i < before; ++i) EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], 1.0f, 0.08f) << i;
  EXPECT_EQ(damage.size(), shotTimes.size()) << "every shot at a player in plain view lands";
  for (int d : damage) {
    EXPECT_GE(d, 5);
    EXPECT_LE(d, 9);
  }
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(sawReloadState);
}

TEST_F(ShooterAIShotsTest, DamageIsDrawnFromTheRangeAndNoneInTheAimTestMode) {
  struct DamageCase {
    const char* name;
    int minDamage, maxDamage;
    bool debug;
    int lowest, highest;
    bool spendsAmmo;
  };
  const DamageCase cases[] = {
      {"default range 5..9", 5, 10, false, 5, 9, true},
      {"a one-value range deals that value", 7, 7, false, 7, 7, true},
      {"aim test mode: no damage, no cartridge", 5, 10, true, 0, 0, false},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Floor();
    Bake();
    Korvane::KorvaneFPSController* player = Target(*this, 5);
    auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
    // The draw includes minDamage but not maxDamage, so 5 and 10 give 5 to 9, while equal bounds
    // still give that one value.
    ai->WeaponBehaviour.minDamage = c.minDamage;
    ai->WeaponBehaviour.maxDamage = c.maxDamage;
    ai->AimIK.DebugAimIK = c.debug;
    Wake(ai);
    rt->Tick();
    const int full = player->Health.currentHealth;
    std::vector<int> hits;
    int health = full;
    for (int frame = 0; frame < 60 * 6; ++frame) {
      rt->Tick();
      if (player->Health.currentHealth != health) hits.push_back(health - player->Health.currentHealth);
      health = player->Health.currentHealth;
    }
    // Six seconds at about one shot a second leave 20 - 6 = 14 cartridges, or the full 20 in aim
    // test mode.
    EXPECT_EQ(ai->WeaponBehaviour.Ammo, c.spendsAmmo ? 20 - 6 : 20);
    if (c.highest == 0) {
      EXPECT_TRUE(hits.empty());
    } else {
      EXPECT_EQ(hits.size(), 6u);
      for (int d : hits) {
        EXPECT_GE(d, c.lowest);
        EXPECT_LE(d, c.highest);
      }
    }
  }
}

// An effect template parked out of the way, copied at each hit.
engine::GameObject* Spark() {
  auto* go = engine::GameObject::Create("Spark");
  go->transform()->SetPosition({0, -50, 0});
  return go;
}

// Counts direct children only, by the name a copy bears, so the template itself is not included.
int SparksUnder(const engine::Transform* t) {
  int n = 0;
  for (engine::Transform* child : t->children())
    if (child->gameObject()->name == "Spark(Clone)") ++n;
  return n;
}

TEST_F(ShooterAIShotsTest, HitEffectsComeByTargetKindAndAMissingOneStillLetsTheDamageThrough) {
  Floor();
  Bake();
  auto* companion = Shooter({0, 0, 6}, 180, AIType::Companion);
  companion->SightBehaviour.targetMask = 0;
  companion->AttackBehaviour.targetMask = 0;
  companion->Health.Health = 1000;
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
  ai->WeaponBehaviour.HitParticle.resize(1);  // only the player's entry: shooter AIs (2) have none
  ai->WeaponBehaviour.HitParticle[0].hitParticle = Spark();
  Wake(companion);
  Wake(ai);
  Seconds(2.5f);
  EXPECT_LT(companion->Health.Health, 1000);
  EXPECT_EQ(SparksUnder(companion->transform()), 0);
  // The player's entry shows at the player (once the companion is gone: two set slots shoot nothing).
  engine::DestroyImmediate(companion->gameObject());
  Korvane::KorvaneFPSController* player = Target(*this, 3);
  rt->Tick();  // the player starts at full health
  // The slots are emptied and the player is set by hand, so the test need not wait for the next
  // search.
  ai->AttackBehaviour.ClearSlots();
  ai->AttackBehaviour.Player = player;
  // Stops at the first hit, so exactly one spark is expected after it; 90 frames (1.5 s) are more
  // than the time between two shots.
  for (int frame = 0; frame < 90 && player->Health.currentHealth == player->Health.Health; ++frame) rt->Tick();
  EXPECT_LT(player->Health.currentHealth, player->Health.Health);
  EXPECT_EQ(SparksUnder(player->transform()), 1);
  Seconds(1.1f);  // each lives a second
  // The first spark has ended by now, but the next shot may have left its own, so one is allowed.
  EXPECT_LE(SparksUnder(player->transform()), 1);
}

TEST_F(ShooterAIShotsTest, WithThePlayerAndAZombieBothSetCartridgesGoButNothingIsHit) {
  Floor();
  Bake();
  Korvane::KorvaneFPSController* player = Target(*this, 5);
  // About 11 degrees off the axis: inside the 120 degree cone and beside the player rather than in
  // front, so both slots can fill.
  Dravik::DravikZombieStateManager* zombie = Zombie({1, 0, 5});
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
  Wake(ai);
  Seconds(0.4f);
  ASSERT_TRUE(ai->AttackBehaviour.Player);
  ASSERT_TRUE(ai->AttackBehaviour.Zombie);
  const int ammo = ai->WeaponBehaviour.Ammo;
  const int zombieHealth = zombie->ZombieHealthStats.CurrentHealth;
  const int playerHealth = player->Health.currentHealth;
  Seconds(3.0f);
  // Falling ammo proves that the AI did fire, so the unchanged health values below mean shots
  // without effect, not silence.
  EXPECT_LE(ai->WeaponBehaviour.Ammo, ammo - 2);
  EXPECT_EQ(zombie->ZombieHealthStats.CurrentHealth, zombieHealth);
  EXPECT_EQ(player->Health.currentHealth, playerHealth);
  // Once the zombie is down it is let go, and the player is shot.
  zombie->ZombieHealthStats.CurrentHealth = 0;
  Seconds(2.0f);
  EXPECT_FALSE(ai->AttackBehaviour.Zombie);
  EXPECT_LT(player->Health.currentHealth, playerHealth);
}

TEST_F(ShooterAIShotsTest, ShotsStopAtCoverAndAMissingFlashIsLoggedOnEachShot) {
  Floor();
  Bake();
  Korvane::KorvaneFPSController* player = Target(*this, 6);
  auto* ai = Shooter({0, 0, 0}, 0, AIType::Enemy);
  Wake(ai);
  Seconds(0.4f);
  ASSERT_EQ(ai->AttackBehaviour.Player.Get(), player);
  // A screen goes up between the muzzle and the player, clear of the ground the search looks
  // along: the AI fires on, the shots do not get through.
  Crate({0, 1.3f, 3}, {3, 1.4f, 0.3f});
  // Cleared here so that the count covers only the 3 s behind the screen.
  engine::Log::Clear();
  const int health = player->Health.currentHealth;
  Seconds(3.0f);
  EXPECT_EQ(player->Health.currentHealth, health);
  // Shooter() assigns no muzzle flash, so each shot logs this line. At about one shot a second, 3
  // s give at least two, which also proves that the AI kept firing at the screen.
  EXPECT_GE(engine::Log::Count("Please assign a Muzzle Flash FX"), 2);
}

// --------------------------------------------------------------- companion target choice

struct ChoiceCase {
  const char* name;
  enum Kind { Enemy, Companion, Zombie, Turret, Player } kind;
  bool engaged;
};

TEST_F(ShooterAIShotsTest, ACompanionFightsTheEnemiesOfThePlayerOnly) {
  const ChoiceCase cases[] = {
      {"an enemy shooter", ChoiceCase::Enemy, true},
      {"a zombie", ChoiceCase::Zombie, true},
      {"a turret", ChoiceCase::Turret, true},
      {"another companion", ChoiceCase::Companion, false},
      {"the player", ChoiceCase::Player, false},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Floor();
    Bake();
    const Vector3 at{0, 0, 6};
    ShooterAIStateManager* other = nullptr;
    Dravik::DravikZombieStateManager* zombie = nullptr;
    Korvane::Turret* turret = nullptr;
    Korvane::KorvaneFPSController* player = nullptr;
    switch (c.kind) {
      case ChoiceCase::Enemy:
      case ChoiceCase::Companion:
        other = Shooter(at, 0, c.kind == ChoiceCase::Enemy ? AIType::Enemy : AIType::Companion);
        // Blind, so what it knows of the companion further down can only come from being hit.
        other->SightBehaviour.targetMask = 0;
        other->AttackBehaviour.targetMask = 0;
        Wake(other);
        break;
      case ChoiceCase::Zombie: zombie = Zombie(at); break;
      case ChoiceCase::Turret: {
        auto* go = engine::GameObject::Create("Turret");
        go->transform()->SetPosition(at);
        // No layer is set, so the turret is on Default, the lone 1 in the target mask that
        // Shooter() builds. The box gives the search and the shots something to meet.
        go->AddComponent<engine::BoxCollider>()->center = {0, 0.75f, 0};
        turret = go->AddComponent<Korvane::Turret>();
        turret->_turretAI.targetMask = 0;
        break;
      }
      case ChoiceCase::Player: player = Target(*this, 6); break;
    }
    auto* companion = Shooter({0, 0, 0}, 0, AIType::Companion);
    // This one's eyes take in the player's layer too, so only the rule keeps it off them.
    companion->SightBehaviour.targetMask.value |= 1 << kPlayerLayer;
    companion->AttackBehaviour.targetMask.value |= 1 << kPlayerLayer;
    Wake(companion);
    Seconds(3.5f);
    // Compared both ways: a companion that fires at a friend fails just as one that ignores an
    // enemy does.
    EXPECT_EQ(companion->currentShooterState == ShooterAIStates::Firing, c.engaged);
    const auto& slots = companion->AttackBehaviour;
    // Must be empty in each case, even with the player in view on a layer that both masks include.
    EXPECT_FALSE(slots.Player);
    switch (c.kind) {
      case ChoiceCase::Enemy:
        EXPECT_EQ(slots.ShooterAI.Get(), other);
        EXPECT_LT(other->Health.Health, 100);
        // The victim learns who shoots it.
        EXPECT_EQ(other->AttackBehaviour.ShooterAI.Get(), companion);
        EXPECT_EQ(other->ChaseBehaviour.targetPosition.Get(), companion->transform());
        break;
      case ChoiceCase::Companion:
        EXPECT_FALSE(slots.ShooterAI);
        EXPECT_EQ(other->Health.Health, 100);
        break;
      case ChoiceCase::Zombie:
        EXPECT_EQ(slots.Zombie.Get(), zombie);
        EXPECT_LT(zombie->ZombieHealthStats.CurrentHealth, 100);
        break;
      case ChoiceCase::Turret:
        EXPECT_EQ(slots.Turret.Get(), turret);
        EXPECT_LT(turret->_turretHealth.Health, 100);
        EXPECT_EQ(turret->cachedTarget.Get(), companion->transform()) << "the turret turns to who hit it";
        break;
      case ChoiceCase::Player: EXPECT_EQ(player->Health.currentHealth, player->Health.Health); break;
    }
  }
}

TEST_F(ShooterAIShotsTest, AShooterAIIsShotBeforeAZombieAndADeadTargetIsLetGo) {
  Floor();
  Bake();
  auto* enemy = Shooter({-1, 0, 6}, 0, AIType::Enemy);
  enemy->SightBehaviour.targetMask = 0;
  enemy->AttackBehaviour.targetMask = 0;
  // At about one shot a second, at most three shots of 9 fall before the health is checked, 27 in
  // all, so 30 keeps the enemy alive until then.
  enemy->Health.Health = 30;
  Wake(enemy);
  Dravik::DravikZombieStateManager* zombie = Zombie({1, 0, 6});
  auto* companion = Shooter({0, 0, 0}, 0, AIType::Companion);
  Wake(companion);
  Seconds(0.4f);
  ASSERT_EQ(companion->AttackBehaviour.ShooterAI.Get(), enemy);
  ASSERT_EQ(companion->AttackBehaviour.Zombie.Get(), zombie);
  Seconds(2.0f);
  EXPECT_LT(enemy->Health.Health, 30);
  // Unlike the player and a zombie together, a shooter AI and a zombie in the slots do not cancel
  // the shots: the shooter AI takes them all.
  EXPECT_EQ(zombie->ZombieHealthStats.CurrentHealth, 100);
  // Written directly, so onDamage does not run the death and the body is not cleared away; the
  // companion has to tell from the health value that its target is down.
  enemy->Health.Health = 0;  // down (as far as the companion can tell)
  Seconds(3.0f);
  EXPECT_FALSE(companion->AttackBehaviour.ShooterAI);
  EXPECT_LT(zombie->ZombieHealthStats.CurrentHealth, 100);
}

}  // namespace
}  // namespace shooteraitest
