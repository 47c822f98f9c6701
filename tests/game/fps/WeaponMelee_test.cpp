/*
 * Drives a melee weapon through whole simulated frames and checks which bodies its view cone
 * lists, when a swing's blow lands and what the blow does to them. The fixture builds the knife
 * and places targets around the player; a test then runs frames so the cone fills its list,
 * presses or holds shoot, and runs more frames until the blow has used that list. Order matters: a
 * target has to be listed before the blow, and it stays listed even if it moves, dies or is
 * destroyed in between. The last test needs no player and checks the damage roll alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/anim/Animation.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/items/DestructibleProps.h"
#include "game/mission/HealthScript.h"

namespace fpstest {
namespace {

// These are layer numbers, not masks; SetUp shifts 1 by them to build the cone's masks.
constexpr int kZombieLayer = 10;
constexpr int kObstacleLayer = 16;
constexpr int kDamagableLayer = 18;

// The player facing +z with a knife in hand under its camera: three swing clips of 0.5, 0.6 and
// 0.7 s whose blow lands 0.2 s in, a cone of 3 m and 35 degrees over zombies, props and shooter
// AI, and a blood effect for zombies.
struct MeleeTest : PlayerTest {
  // Both are components of the weapon object made in SetUp, so they are null before it and are not
  // deleted here.
  Korvane::WeaponMelee* knife = nullptr;
  engine::Animation* swings = nullptr;

  // The base SetUp has to run first, because the player and the camera used below come from it.
  // Settle comes last, when the weapon, its clips, cone and effect are all in place.
  void SetUp() override {
    PlayerTest::SetUp();
    player->Inputs.usingMobileInputs = true;  // the tests write the input bools
    engine::GameObject* weapon = engine::GameObject::Create("Knife");
    weapon->layer = 9;
    weapon->transform()->SetParent(camera, false);
    weapon->transform()->SetLocalPosition({0.2f, -0.2f, 0.4f});
    weapon->AddComponent<Korvane::WeaponProceduralKorvane>()->weaponType = Korvane::WeaponType::Melee;
    swings = weapon->AddComponent<engine::Animation>();
    swings->playAutomatically = false;
    knife = weapon->AddComponent<Korvane::WeaponMelee>();
    knife->WeaponName = "Knife";
    const float lengths[] = {0.5f, 0.6f, 0.7f};
    const char* names[] = {"swing_a", "swing_b", "swing_c"};
    for (int i = 0; i < 3; ++i) {
      swings->AddClip(engine::AnimationClip::Create(names[i], lengths[i], false), names[i]);
      Korvane::AttackAnimationClassification entry;
      entry.animationClip = names[i];
      // The moment lies inside even the shortest clip, 0.5 s, so whichever swing is picked can
      // land its blow.
      entry.attackStartTime = 0.2f;
      knife->_MeleeAnimations._MeleeAnimations.push_back(entry);
    }
    knife->_MeleeAnimations._weaponAnimation = swings;
    Korvane::MeleeAttackFOVProperties& cone = knife->_MeleeAttackRange;
    // Layers 10 and 18 give bits 1024 and 262144. A body needs one of these layers and one of the
    // tags below to count as a target; walls have their own mask, so they block sight without
    // being hit.
    cone.hitMask = (1 << kZombieLayer) | (1 << kDamagableLayer);
    cone.obstacleMask = 1 << kObstacleLayer;
    cone.hitTags = {"DravikZombie", "Destructible", "ShooterAI"};

    engine::GameObject* blood = engine::GameObject::Create("Blood");
    blood->AddComponent<engine::ParticleSystem>();
    blood->SetActive(false);
    // Only the zombie tag has an effect, which lets a test tell a target with one from a target
    // without.
    knife->_MeleeHitParticles.ParticleFX.push_back({"DravikZombie", blood});
    Settle();
  }

  // A body on a layer the knife looks at, standing `distance` m from the player's feet at
  // `degrees` to the right of the view.
  engine::GameObject* Body(const std::string& name, const std::string& tag, float degrees, float distance,
                           int layer = kZombieLayer) {
    // The player looks along +z, so sine goes to x and cosine to z: 90 degrees at 1.5 m gives an
    // offset of (1.5, 0, 0), and 180 degrees puts the body behind. The sphere sits 1 m above the
    // feet.
    engine::GameObject* go = engine::GameObject::Create(name);
    go->tag = tag;
    go->layer = layer;
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->center = {0, 1.0f, 0};
    collider->radius = 0.3f;
    const float r = degrees * 3.14159265f / 180.0f;
    go->transform()->SetPosition(Feet() + engine::Vector3(std::sin(r), 0, std::cos(r)) * distance);
    return go;
  }
  Dravik::DravikZombieStateManager* Zombie(float degrees = 0.0f, float distance = 2.0f) {
    return Body("Zombie", "DravikZombie", degrees, distance)->AddComponent<Dravik::DravikZombieStateManager>();
  }
  static int HealthOf(const Dravik::DravikZombieStateManager* z) { return z->ZombieHealthStats.CurrentHealth; }
  bool Listed(const engine::Component* c) const { return knife->_MeleeAttackRange.Listed(c->transform()); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick();
  }
  // One press of the shoot input, held for a frame.
  void Swing() {
    // The input is true for exactly one tick, so one swing starts and none follows it. On return
    // the clock stands at the frame of the press; the caller runs the frames up to the blow.
    player->Inputs.shootInput = true;
    rt.Tick();
    player->Inputs.shootInput = false;
  }
  // Counts direct children only, so an effect attached deeper, such as on a bone, would not be
  // seen.
  static int Effects(const engine::Transform* t) {
    int n = 0;
    for (const engine::Transform* child : t->children())
      if (child->gameObject()->GetComponent<engine::ParticleSystem>()) ++n;
    return n;
  }
};

TEST_F(MeleeTest, ConeTakesTargetsByAngleDistanceAndClearSight) {
  struct Row {
    const char* name;
    float degrees;
    float distance;
    bool wall;
    bool listed;
  };
  // The 35 degrees are the full width, so the limit is 17.5 to either side: 16 is in and 19 is
  // out. At 3.6 m even the near side of the 0.3 m sphere is at 3.3 m, past the 3 m reach.
  const Row rows[] = {
      {"straight ahead", 0, 2.0f, false, true},
      {"just inside the half angle", 16, 2.0f, false, true},
      {"just outside the half angle", 19, 2.0f, false, false},
      {"to the side", 90, 1.5f, false, false},
      {"behind", 180, 1.5f, false, false},
      {"near the reach", 0, 2.9f, false, true},
      {"beyond the reach", 0, 3.6f, false, false},
      {"behind a wall", 0, 2.5f, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Dravik::DravikZombieStateManager* z = Zombie(row.degrees, row.distance);
    engine::GameObject* wall = nullptr;
    if (row.wall) {
      wall = engine::GameObject::Create("Wall");
      wall->layer = kObstacleLayer;
      wall->AddComponent<engine::BoxCollider>()->size = {3, 4, 0.2f};
      // Its centre is 1.2 m ahead, so it fills 1.1 to 1.3 m and covers the line to the zombie at
      // 2.5 m.
      wall->transform()->SetPosition(Feet() + engine::Vector3(0, 1.0f, 1.2f));
    }
    Frames(2);
    EXPECT_EQ(Listed(z), row.listed);
    engine::DestroyImmediate(z->gameObject());
    if (wall) engine::DestroyImmediate(wall);
    // Entries outlive their targets, so without this a destroyed zombie would be carried into the
    // next row.
    knife->_MeleeAttackRange.visibleTargets.clear();
  }
}

TEST_F(MeleeTest, AnUnlistedTagMetFirstEndsTheSearchForThatFrame) {
  // The crate's layer is in the hit mask but its tag is not in the cone's list. It is nearer than
  // the zombie and stands 5 degrees aside from it, so it does not simply hide it.
  engine::GameObject* crate = Body("Crate", "Untagged", 0, 1.0f);
  Dravik::DravikZombieStateManager* z = Zombie(5, 2.5f);
  Frames(3);
  EXPECT_FALSE(Listed(z));
  engine::DestroyImmediate(crate);
  Frames(1);
  EXPECT_TRUE(Listed(z));
}

TEST_F(MeleeTest, ATargetSeenOnceTakesTheBlowAfterLeavingTheCone) {
  // Equal bounds make the roll a fixed 9, so the health loss can be checked exactly.
  knife->_MeleeAttack.minDamage = knife->_MeleeAttack.maxDamage = 9;
  Dravik::DravikZombieStateManager* z = Zombie();
  Frames(2);
  ASSERT_TRUE(Listed(z));
  const int before = HealthOf(z);
  z->transform()->SetPosition(Feet() + engine::Vector3(0, 0, -2.0f));  // behind the player now
  Swing();
  // 40 frames are about 0.67 s, well past the blow at 0.2 s.
  Frames(40);
  EXPECT_EQ(HealthOf(z), before - 9);
  EXPECT_FALSE(Listed(z));  // the blow empties the list
}

TEST_F(MeleeTest, TheBlowLandsAtItsMomentOfTheClipAndOnlyOnce) {
  knife->_MeleeAttack.minDamage = knife->_MeleeAttack.maxDamage = 9;
  Dravik::DravikZombieStateManager* z = Zombie();
  Frames(2);
  const int before = HealthOf(z);
  Swing();
  // Read after the press frame has run, so elapsed time counts from the frame in which the swing
  // began.
  const float start = engine::Time::time();
  float landed = -1.0f;
  std::vector<int> seen;
  for (int i = 0; i < 60; ++i) {  // a second: the 0.5 s swing and more
    rt.Tick();
    if (HealthOf(z) != before && landed < 0.0f) landed = engine::Time::time() - start;
    // Records a value only when it changes. A second blow would add a third entry, 18 below the
    // start, and fail the comparison.
    if (seen.empty() || seen.back() != HealthOf(z)) seen.push_back(HealthOf(z));
  }
  // The frame the elapsed swing time first reaches 0.2 s.
  EXPECT_GE(landed, 0.2f - 1e-4f);
  // One frame of slack: 12 frames of 1/60 s make 0.2 s, but rounding can leave the sum just short
  // and move the blow to the 13th.
  EXPECT_LE(landed, 0.2f + 1.0f / 60.0f + 1e-4f);
  EXPECT_EQ(seen, (std::vector<int>{before, before - 9}));
}

TEST_F(MeleeTest, EveryTargetKindInTheListTakesOneBlowAndItsEffect) {
  knife->_MeleeAttack.minDamage = knife->_MeleeAttack.maxDamage = 9;
  Dravik::DravikZombieStateManager* z = Zombie(-10, 2.0f);
  auto* prop = Body("Barrel", "Destructible", 10, 2.0f, kDamagableLayer)->AddComponent<Korvane::DestructibleProps>();
  auto* shooter = Body("Shooter", "ShooterAI", 0, 2.6f, kDamagableLayer)->AddComponent<Korvane::ShooterAIStateManager>();
  // A dog is no melee target: its tag names the zombie's component, which it lacks.
  engine::GameObject* dog = Body("Dog", "DravikZombie", 3, 1.5f);
  auto* dogHealth = dog->AddComponent<HealthScript>();
  const int zombieBefore = HealthOf(z);
  Frames(2);
  // Without this check, a target the cone missed would look like one the blow failed to hurt.
  ASSERT_TRUE(Listed(z) && Listed(prop) && Listed(shooter));

  Swing();
  Frames(40);
  EXPECT_EQ(HealthOf(z), zombieBefore - 9);
  EXPECT_EQ(prop->Health, 100 - 9);
  EXPECT_EQ(shooter->Health.Health, 100 - 9);
  EXPECT_EQ(dogHealth->Health, 100);
  EXPECT_EQ(Effects(z->transform()), 1);  // no head bone: the effect sits on the target
  EXPECT_EQ(Effects(prop->transform()), 0);  // no effect for this tag
}

TEST_F(MeleeTest, StaleTargetsAreSkippedAtTheBlow) {
  knife->_MeleeAttack.minDamage = knife->_MeleeAttack.maxDamage = 9;
  Dravik::DravikZombieStateManager* gone = Zombie(-8, 2.0f);
  Dravik::DravikZombieStateManager* dead = Zombie(8, 2.0f);
  Dravik::DravikZombieStateManager* alive = Zombie(0, 2.6f);
  Frames(2);
  ASSERT_TRUE(Listed(gone) && Listed(dead) && Listed(alive));
  engine::Transform* deadAt = dead->transform();
  dead->ZombieHealthStats.onDamage(1000);
  ASSERT_TRUE(dead->ZombieHealthStats.dead());
  // Read after the killing damage, so the later check shows that the blow takes nothing more from
  // a dead zombie.
  const int deadHealth = HealthOf(dead);
  const int aliveBefore = HealthOf(alive);
  // The list still holds an entry for this object. The blow has to step over it and still reach
  // the living zombie.
  engine::DestroyImmediate(gone->gameObject());

  Swing();
  Frames(40);
  EXPECT_EQ(HealthOf(dead), deadHealth);
  EXPECT_EQ(Effects(deadAt), 0);
  EXPECT_EQ(HealthOf(alive), aliveBefore - 9);
}

TEST_F(MeleeTest, HeldShootSwingsInTurnEachAfterThePreviousClipsLength) {
  knife->_MeleeAnimations.playRandom = false;
  player->Inputs.shootInput = true;
  std::vector<std::string> order;
  std::vector<float> starts;
  std::shared_ptr<engine::AnimationClip> last;
  float lastStart = -1.0f;
  for (int i = 0; i < 150 && order.size() < 4; ++i) {  // 2.5 s covers 0.5 + 0.6 + 0.7 s and a fourth start
    rt.Tick();
    // The attack timer reads exactly zero on the frame a swing starts, which is how starts are
    // detected.
    if (knife->_MeleeAttack.attackTimer == 0.0f && engine::Time::time() != lastStart) {
      lastStart = engine::Time::time();
      order.push_back(knife->_MeleeAnimations.currentClipPlayed->name);
      starts.push_back(lastStart);
    }
  }
  // Must stop the test on failure: names and times are added in pairs, so four names guarantee
  // that starts[3] exists below.
  ASSERT_EQ(order, (std::vector<std::string>{"swing_a", "swing_b", "swing_c", "swing_a"}));
  const float lengths[] = {0.5f, 0.6f, 0.7f};
  // Only a lower bound, since a swing can start on the first frame after the clip's length and so
  // run slightly over.
  for (int i = 0; i < 3; ++i) EXPECT_GE(starts[i + 1] - starts[i], lengths[i] - 1e-4f) << "swing " << i;
  EXPECT_TRUE(swings->IsPlaying("swing_a"));
}

TEST_F(MeleeTest, RandomSwingsPickAmongTheEntries) {
  player->Inputs.shootInput = true;
  std::set<std::string> seen;
  // 600 frames are 10 s. Even if each swing took the longest clip, 0.7 s, that leaves at least 13
  // picks for three entries to turn up.
  for (int i = 0; i < 600; ++i) {
    rt.Tick();
    if (knife->_MeleeAnimations.currentClipPlayed) seen.insert(knife->_MeleeAnimations.currentClipPlayed->name);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MeleeTest, InventoryOrADrawInProgressHoldsTheSwing) {
  Korvane::gc_AmmoManager* ammo = engine::GameObject::Create("Ammo")->AddComponent<Korvane::gc_AmmoManager>();
  Frames(1);
  // Shoot stays held to the end, so each result depends only on the flag changed before it. Ten
  // frames are 0.17 s, shorter than any clip, so a swing that had started would still show as the
  // current clip.
  player->Inputs.shootInput = true;
  player->Inputs.inventoryInput = true;
  Frames(10);
  EXPECT_EQ(knife->_MeleeAnimations.currentClipPlayed, nullptr);
  player->Inputs.inventoryInput = false;
  ammo->isEquipping = true;
  Frames(10);
  EXPECT_EQ(knife->_MeleeAnimations.currentClipPlayed, nullptr);
  ammo->isEquipping = false;
  Frames(2);
  EXPECT_NE(knife->_MeleeAnimations.currentClipPlayed, nullptr);
}

TEST_F(MeleeTest, AKnifeWithoutSwingsWarnsOnceAndNeverStrikes) {
  knife->_MeleeAnimations._MeleeAnimations.clear();
  knife->_MeleeAnimations.isAnimated = false;
  Dravik::DravikZombieStateManager* z = Zombie();
  const int before = HealthOf(z);
  engine::Log::Clear();
  player->Inputs.shootInput = true;
  Frames(180);
  EXPECT_EQ(HealthOf(z), before);
  // The zombie is in the cone, so its unchanged health comes from the missing swings and not from
  // a missed target.
  EXPECT_TRUE(Listed(z));
  // Shoot was held for 3 s, so a warning on each attempt would count far more than one.
  EXPECT_EQ(engine::Log::Count("has no attack animations"), 1);
}

TEST(MeleeDamage, DrawsAboveTheMinimumUpToTheMaximum) {
  engine::Runtime rt;  // the seeded random source
  struct Row {
    int min, max;
    std::set<int> values;
  };
  const Row rows[] = {
      {5, 8, {6, 7, 8}},
      {9, 9, {9}},    // one value: that value
      {12, 4, {4}},   // an empty range: the maximum
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.min) + ".." + std::to_string(row.max));
    Korvane::MeleeAttackProperties a;
    a.minDamage = row.min;
    a.maxDamage = row.max;
    std::set<int> seen;
    // With at most three possible values, 300 draws practically ensure that each appears, so
    // comparing sets catches both a missing value and one out of range.
    for (int i = 0; i < 300; ++i) seen.insert(a.RollDamage());
    EXPECT_EQ(seen, row.values);
  }
}

}  // namespace
}  // namespace fpstest
