/*
 * Plays zombie fights through in simulated time and checks what is left afterwards: health, state,
 * references and kill counts. A test builds its targets and a switched-off zombie through the
 * fixture, sets the attack fields, calls Wake, and then advances the runtime tick by tick or by
 * seconds. The first half covers the zombie's blows against the player, a shooter AI and a
 * barricade; the second half feeds damage into the zombie and follows its reactions, kill and
 * clean-up. Setup has to be finished before Wake, and the time spans are chosen so that a known
 * number of blows fits in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/enemies/ZombieHead.h"
#include "game/fps/BulletHits.h"

namespace zombietest {
namespace {

using Dravik::ZombieStates;
using engine::Vector3;
using Combat = ZombieTest;

struct AttackCase {
  const char* name;
  float distance;  // player in front of the zombie
  // The upper bound is exclusive when the two differ: 5 and 10 allow 5..9. Equal bounds, 7 and 7,
  // give exactly 7.
  int minDamage, maxDamage;
  bool playerAtZero;
  int lowest, highest;  // of each blow; 0, 0: no blow
};

// Watches the player's health after each tick and records a change as one blow, so both the number
// of blows and their size can be checked. Two blows within one tick would show up as a single
// larger one.
TEST_F(Combat, BlowsLandInsideTheAttackRangeWithTheirDamage) {
  const AttackCase cases[] = {
      {"default damage 5..9", 1.5f, 5, 10, false, 5, 9},
      {"a one-value range deals that value", 1.5f, 7, 7, false, 7, 7},
      {"out of reach", 3.0f, 5, 10, false, 0, 0},
      {"a player at 0 health only flinches", 1.5f, 5, 10, true, 0, 0},
  };
  for (const AttackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per case keeps the previous player, zombie and vignette out of this one.
    Fresh();
    Korvane::KorvaneFPSController* player = Player({0, 0.05f, c.distance});
    auto* z = Zombie({0, 0, 0}, 0.0f, false);
    // The mask holds one bit per layer, so the layer number has to be shifted.
    z->attackBehaviour.targetMask = 1 << kPlayerLayer;
    z->attackBehaviour.Angle = 90.0f;
    z->attackBehaviour.minDamage = c.minDamage;
    z->attackBehaviour.maxDamage = c.maxDamage;
    Wake(z);
    rt->Tick();
    // Set after the first tick, when the player has already started, and before the baseline is
    // read below, so this drop to 0 is not recorded as a blow.
    if (c.playerAtZero) player->Health.currentHealth = 0;
    auto* vignette = engine::ObjectOps::Find("DamageVignett")->GetComponent<engine::CanvasGroup>();
    std::vector<int> blows;
    float flinch = 0.0f;
    int health = player->Health.currentHealth;
    for (int frame = 0; frame < 60 * 7; ++frame) {
      rt->Tick();
      if (player->Health.currentHealth != health) blows.push_back(health - player->Health.currentHealth);
      health = player->Health.currentHealth;
      // Keeps the peak, because the vignette may have faded again by the last frame.
      flinch = std::max(flinch, vignette->alpha());
    }
    // A highest value of 0 marks the cases in which no blow may land, whether from distance or
    // because the player is already at 0.
    if (c.highest == 0) {
      EXPECT_TRUE(blows.empty());
    } else {
      EXPECT_GE(blows.size(), 3u);  // one blow per attack: a second of delay, then the animation
      EXPECT_LE(blows.size(), 4u);
      for (int d : blows) {
        EXPECT_GE(d, c.lowest);
        EXPECT_LE(d, c.highest);
      }
      EXPECT_EQ(z->currentZombieState, ZombieStates::Attacking);
    }
    // The flinch shows that the attack did reach the player; the health must still stay at 0 and
    // not go negative.
    if (c.playerAtZero) {
      EXPECT_GT(flinch, 0.5f);
      EXPECT_EQ(player->Health.currentHealth, 0);
    }
  }
}

// Waits for one real blow, moves the player away, and then requires the health to stay exactly
// where that blow left it. The zombie has to give up attacking and walk after its target.
TEST_F(Combat, APlayerWhoStepsOutOfReachIsFollowedNotStruckFromAfar) {
  Floor();
  Bake();
  Korvane::KorvaneFPSController* player = Player({0, 0.05f, 1.5f});
  auto* z = Zombie({0, 0, 0});
  z->attackBehaviour.targetMask = 1 << kPlayerLayer;
  z->attackBehaviour.Angle = 90.0f;
  Wake(z);
  int health = 0;
  // Here 0 means that nothing has landed yet. The loop ends at the first blow or after 240 ticks,
  // and the assertion below tells the two apart.
  for (int frame = 0; frame < 60 * 4 && health == 0; ++frame) {
    rt->Tick();
    if (player->Health.currentHealth < player->Health.Health) health = player->Health.currentHealth;
  }
  ASSERT_NE(health, 0) << "no blow landed";
  player->transform()->SetPosition({0, 0.05f, 15});
  // Brings the physics scene up to date with the moved transform, so that range queries do not
  // find the player at its old place.
  engine::Physics::SyncTransforms();
  Seconds(4.0f);
  EXPECT_EQ(player->Health.currentHealth, health);
  EXPECT_EQ(z->currentZombieState, ZombieStates::Chasing);
  EXPECT_EQ(z->chaseBehaviour.targetPosition.Get(), player->transform());
  // The zombie began at z = 0 and the player is now at 15, so passing 5 proves that it moved and
  // did not merely change state.
  EXPECT_GT(z->transform()->position().z, 5.0f);
}

// A zombie 1.5 m from `target`, attacking in a 90 degree cone on the Target layer.
Dravik::DravikZombieStateManager* Attacker(ZombieTest& t) {
  auto* z = t.Zombie({0, 0, 0}, 0.0f, false);
  // Leaves out the player layer, so only objects on the Target layer can be picked for the attack.
  z->attackBehaviour.targetMask = 1 << kTargetLayer;
  z->attackBehaviour.Angle = 90.0f;
  return z;
}

// Checks the link in both directions, zombie to shooter and shooter to zombie, and then that the
// zombie drops a shooter whose health has reached 0.
TEST_F(Combat, AShooterAITakesTheBlowsAndLearnsWhoAttacksIt) {
  engine::GameObject* soldier = Target("Soldier", "ShooterAI", {0, 0.5f, 1.5f});
  auto* shooter = soldier->AddComponent<Korvane::ShooterAIStateManager>();
  auto* z = Attacker(*this);
  Wake(z);
  Seconds(2.5f);
  EXPECT_EQ(z->currentZombieState, ZombieStates::Attacking);
  EXPECT_EQ(z->attackBehaviour.ShooterAI.Get(), shooter);
  EXPECT_EQ(shooter->AttackBehaviour.Zombie.Get(), z);
  // The two bounds admit exactly one blow of 5..9. Two blows would take at least 10 and leave 90
  // or less, below the lower bound of 91.
  EXPECT_GE(shooter->Health.Health, 100 - 9);
  EXPECT_LE(shooter->Health.Health, 100 - 5);
  // A shooter AI at 0 is let go.
  shooter->Health.Health = 0;
  // Long enough for further blows, so the unchanged 0 below shows that the shooter was not struck
  // again.
  Seconds(4.5f);
  EXPECT_FALSE(z->attackBehaviour.ShooterAI);
  EXPECT_EQ(shooter->Health.Health, 0);
}

// Follows the index down as boards are knocked off: 2 at the start, 1 after the first blow, 0
// after the second. Only then may the zombie forget the barricade and leave the attacking state.
TEST_F(Combat, BlowsKnockABarricadeDownBoardByBoardThenTheZombieMovesOn) {
  engine::GameObject* root = Target("Barricade", "Barricades", {0, 0.5f, 1.5f});
  // Kept inactive while the boards are attached, so the barricade wakes with its full list. Waking
  // it earlier would let it start without boards.
  root->SetActive(false);
  auto* barricade = root->AddComponent<Korvane::DynamicBarricades>();
  barricade->startDisabled = false;
  for (int i = 0; i < 2; ++i) {
    auto* board = engine::GameObject::Create("Board");
    board->transform()->SetParent(root->transform(), false);
    // The boards sit at local heights 0 and 0.3. Being 0.2 tall, they leave a gap of 0.1 and do
    // not push each other apart.
    board->transform()->SetLocalPosition({0, 0.3f * static_cast<float>(i), 0});
    board->AddComponent<engine::Rigidbody>();
    board->AddComponent<engine::BoxCollider>()->size = {1.5f, 0.2f, 0.05f};
    barricade->ChildBarricades.emplace_back(board->transform());
  }
  root->SetActive(true);
  ASSERT_EQ(barricade->BarricadeIndex, 2);
  auto* z = Attacker(*this);
  Wake(z);
  Seconds(2.5f);
  EXPECT_TRUE(z->attackBehaviour.isAttackingBarricades);
  EXPECT_EQ(barricade->Zombie.Get(), z);
  EXPECT_EQ(barricade->BarricadeIndex, 1);
  // The first 2.5 seconds hold one blow, and these two seconds hold the next.
  Seconds(2.0f);
  EXPECT_EQ(barricade->BarricadeIndex, 0);
  EXPECT_TRUE(barricade->allDequed);
  Seconds(0.5f);
  EXPECT_FALSE(z->attackBehaviour.isAttackingBarricades);
  EXPECT_FALSE(z->attackBehaviour.Barricade);
  EXPECT_NE(z->currentZombieState, ZombieStates::Attacking);
}

// Hits of 20 take the health from 100 to 20 in four steps, with the reaction number wrapping from
// 3 back to 1. The fifth brings it to 0 and must kill instead of starting another reaction.
TEST_F(Combat, FiveHitsOfTwentyReactOneTwoThreeOneThenKillOnce) {
  GameController_Script* level = Level();
  Floor();
  Bake();
  auto* z = Zombie({0, 0, 0});
  Wake(z);
  rt->Tick();
  EXPECT_EQ(level->TotalEnemies, 1);
  engine::Animator* animator = z->_animator.Get();
  std::vector<int> reactions;
  for (int hit = 0; hit < 4; ++hit) {
    z->ZombieHealthStats.onDamage(20);
    reactions.push_back(animator->GetInteger("HitID"));
    // Gives the reaction time to finish, so the next hit meets a zombie that is ready to react
    // again.
    Seconds(1.5f);
  }
  EXPECT_EQ(reactions, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(z->currentZombieState, ZombieStates::Idle);
  EXPECT_EQ(level->EnemiesKilled, 0);

  z->ZombieHealthStats.onDamage(20);
  // State, kill count and death number are read without a tick in between, so the killing hit has
  // to set them within the call.
  EXPECT_EQ(z->currentZombieState, ZombieStates::Die);
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_EQ(animator->GetInteger("DeathID"), 1);
  // Component removal is looked at only after a tick, since destroyed components go at the end of
  // the frame.
  rt->Tick();
  EXPECT_EQ(z->gameObject()->GetComponent<engine::NavMeshAgent>(), nullptr);
  EXPECT_EQ(z->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
  for (const auto& collider : z->AllColliders) EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(z->chaseBehaviour.lastPlayerPosition);

  // A late hit counts against the health and starts nothing.
  animator->ResetTrigger("Death");
  z->ZombieHealthStats.onDamage(20);
  EXPECT_EQ(z->ZombieHealthStats.CurrentHealth, -20);
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_FALSE(animator->GetTrigger("Death"));
  EXPECT_FALSE(animator->GetTrigger("HitReaction"));
}

// One shot is resolved twice, first on the head and then on the body. The second call meets a
// zombie that is already dying and must not add a kill.
TEST_F(Combat, AHeadShotThatAlsoReachesTheBodyCountsOneKill) {
  GameController_Script* level = Level();
  auto* z = Zombie({0, 0, 5}, 0.0f, false);
  auto* head = engine::GameObject::Create("Head Collider");
  head->tag = "DravikZombie";
  head->transform()->SetParent(z->transform(), false);
  head->transform()->SetLocalPosition({0, 1.7f, 0});
  head->AddComponent<engine::SphereCollider>()->radius = 0.15f;
  auto* zombieHead = head->AddComponent<ZombieHead>();
  zombieHead->GCS = level;
  engine::GameObject* model = engine::GameObject::Create("HeadModel");
  model->transform()->SetParent(z->transform(), false);
  zombieHead->Head = model;
  Wake(z);
  rt->Tick();
  // The counter is static and keeps its value between tests, so the checks compare with this
  // starting value and not with 0.
  const int headShotsBefore = GameController_Script::HeadShotCount;

  Korvane::BulletHits hits;  // the firearms' hit resolution, as one shot reaching head and body
  hits.GiveDamage(head->transform(), nullptr);
  hits.GiveDamage(z->transform(), nullptr);
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_EQ(GameController_Script::HeadShotCount, headShotsBefore + 1);
  EXPECT_FALSE(model->activeSelf());
  EXPECT_EQ(z->currentZombieState, ZombieStates::Die);

  Seconds(3.0f);  // past the head collider's own switch-on
  EXPECT_FALSE(head->GetComponent<engine::SphereCollider>()->enabled());
  // Repeats the same pair of hits on the dead zombie; neither counter may move.
  hits.GiveDamage(head->transform(), nullptr);
  hits.GiveDamage(z->transform(), nullptr);
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_EQ(GameController_Script::HeadShotCount, headShotsBefore + 1);
  EXPECT_EQ(engine::Log::Count("OnHeadShot"), 2);  // the head and the level, once each
}

TEST_F(Combat, ARagdollDeathPushesTheBonesFromTheChestsLocalPosition) {
  GameController_Script* level = Level();
  // Standing away from the origin makes the chest's world point (3, 1.2, 3) differ from its local
  // point (0, 1.2, 0). At the origin the two would coincide and the push could not show which one
  // was used.
  auto* z = Zombie({3, 0, 3});
  z->ZombieHealthStats._DeathType = Dravik::DeathType::Ragdoll;
  auto* chest = engine::GameObject::Create("Chest");
  chest->transform()->SetParent(z->transform(), false);
  chest->transform()->SetLocalPosition({0, 1.2f, 0});
  auto* body = chest->AddComponent<engine::Rigidbody>();
  // Without gravity, vertical speed can come only from the blast, which the check on v.y depends
  // on.
  body->useGravity = false;
  auto* box = chest->AddComponent<engine::BoxCollider>();
  box->size = {0.4f, 0.5f, 0.3f};
  Wake(z);
  rt->Tick();
  // While the zombie lives, the bone is kinematic and its collider is off; death has to reverse
  // both.
  ASSERT_EQ(z->AllChildRBodies.size(), 1u);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(box->enabled());

  // These references turn false once their object is destroyed, so they can be tested after the
  // tick where a raw pointer would dangle.
  engine::Ref<Dravik::DravikZombieStateManager> manager = z;
  engine::Ref<engine::Animator> animator = z->_animator;
  z->ZombieHealthStats.onDamage(500);
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(chest->tag, "DravikZombie");
  rt->Tick();
  EXPECT_FALSE(manager);  // without the fade the state manager goes, the body stays
  ASSERT_TRUE(animator);
  // The blast came from (0, 1.2, 0): the chest's local position taken as a world point.
  const Vector3 v = body->velocity();
  EXPECT_GT(v.x, 0.1f);
  EXPECT_GT(v.z, 0.1f);
  // From (0, 1.2, 0) to (3, 1.2, 3) the direction is (3, 0, 3): equal parts of x and z and no
  // height. The tolerance is five percent of the x speed.
  EXPECT_NEAR(v.x, v.z, 0.05f * v.x);
  EXPECT_NEAR(v.y, 0.0f, 0.05f * v.x);
}

}  // namespace
}  // namespace zombietest
