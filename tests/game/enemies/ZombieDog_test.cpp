/*
 * Tests the dog's behaviour on a dog assembled in code, where each part and field is known. Dog()
 * builds the pack switched off, a test may then change fields, and Wake() activates it and runs
 * the first frame, so the calls must come in that order. Damage travels from the hit counter's
 * event lists to the dog, which reports its death to the level controller and drives the animator.
 * The tests follow that path by advancing time and reading targets, health, counters, animator
 * states and log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/AICharacterMover.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/enemies/ResetDogMinimapIcon.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/enemies/ZombieHead.h"
#include "game/fps/BulletHits.h"
#include "game/mission/HealthScript.h"

namespace zombietest {
namespace {

// What the dog's animator offers: walk and run, two hits and two bites by trigger, a death that
// nothing leads out of.
const char* kDogController = R"({
  "parameters": [
    {"name": "walk", "type": "bool"}, {"name": "run", "type": "bool"},
    {"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"},
    {"name": "hit0", "type": "trigger"}, {"name": "hit1", "type": "trigger"},
    {"name": "attack0", "type": "trigger"}, {"name": "attack1", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base Layer", "defaultState": "idle",
    "states": [
      {"name": "idle", "length": 1, "loop": true, "transitions": [
        {"to": "hit0", "conditions": [{"parameter": "hit0"}]},
        {"to": "hit1", "conditions": [{"parameter": "hit1"}]},
        {"to": "attack0", "conditions": [{"parameter": "attack0"}]},
        {"to": "attack1", "conditions": [{"parameter": "attack1"}]}]},
      {"name": "hit0", "length": 0.4, "transitions": [{"to": "idle", "exitTime": 1.0}]},
      {"name": "hit1", "length": 0.4, "transitions": [{"to": "idle", "exitTime": 1.0}]},
      {"name": "attack0", "length": 0.5, "transitions": [{"to": "idle", "exitTime": 1.0}]},
      {"name": "attack1", "length": 0.5, "transitions": [{"to": "idle", "exitTime": 1.0}]},
      {"name": "death", "length": 1}
    ]
  }]
})";

// Parses the text afresh on each call, so dogs do not share a controller. A controller the engine
// rejects fails the test with the parser's message, but the function still returns the null
// pointer.
std::shared_ptr<engine::AnimatorController> DogController() {
  std::string error;
  auto c = engine::AnimatorController::Parse(nlohmann::json::parse(kDogController), "dog", error);
  EXPECT_TRUE(c) << error;
  return c;
}

// A dog in a pack (its parent) 6 m in front of the player on a floor: a body with its agent,
// mover, animator and hit counter wired to the dog, a leg with a rigid body of its own, and a
// head that counts head shots. Built switched off so a test can set fields first.
class DogTest : public ZombieTest {
 protected:
  // Sets up the level but no dog, because the number of patrol points differs between tests. Each
  // test calls Dog() itself.
  void SetUp() override {
    Floor();
    player = Player({0, 0, 0});
    level = Level();
    level->M_Player = player;
    level->Player = player->transform();
  }

  // Builds the dog and hands it back still asleep. The fields the prefab would carry (level, body,
  // agent, mover, animator) are wired by hand here, so a new reference the dog needs at start has
  // to be added here too.
  ZombieDogAIController* Dog(int patrolPoints = 0) {
    pack = engine::GameObject::Create("Pack");
    pack->SetActive(false);
    engine::GameObject* body = engine::GameObject::Create("Dog");
    body->tag = "DravikZombie";
    body->layer = kZombieLayer;
    // The body joins the inactive pack before it gets components, so none of them wakes while the
    // rest is still being wired.
    body->transform()->SetParent(pack->transform(), false);
    body->transform()->SetPosition({0, 0, 6});
    auto* main = body->AddComponent<engine::Rigidbody>();
    // The body starts out non-kinematic so that the death test can show the dog switching it to
    // kinematic.
    main->isKinematic = false;
    main->useGravity = false;
    body->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.6f, 1.0f};
    auto* agent = body->AddComponent<engine::NavMeshAgent>();
    auto* mover = body->AddComponent<engine::AICharacterMover>();
    auto* animator = body->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = DogController();
    health = body->AddComponent<HealthScript>();
    health->Health = 60;
    dog = body->AddComponent<ZombieDogAIController>();
    dog->GC = level;
    dog->rb = main;
    dog->NMA = agent;
    dog->AICC = mover;
    dog->Anim = animator;
    // The listeners hold a Ref and test it, so an event that fires after the dog is destroyed does
    // nothing instead of calling through a dead pointer.
    health->OnGetHitEvents.AddListener([d = engine::Ref<ZombieDogAIController>(dog)] {
      if (d) d->OnGetHit();
    });
    health->OnDeathEvents.AddListener([d = engine::Ref<ZombieDogAIController>(dog)] {
      if (d) d->OnDeath();
    });

    // The leg gives the dog one rigid body besides its own. The death test expects to find exactly
    // this one in AdditionalRigidBodies.
    engine::GameObject* leg = engine::GameObject::Create("Leg");
    leg->transform()->SetParent(body->transform(), false);
    leg->AddComponent<engine::Rigidbody>()->useGravity = false;
    leg->AddComponent<engine::SphereCollider>()->radius = 0.1f;

    headObject = engine::GameObject::Create("Head");
    headObject->tag = "DravikZombie";
    headObject->layer = kZombieLayer;
    headObject->transform()->SetParent(body->transform(), false);
    headObject->transform()->SetLocalPosition({0, 0.6f, 0.6f});
    headObject->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    head = headObject->AddComponent<ZombieHead>();
    head->isDogHead = true;
    head->GCS = level;
    headModel = engine::GameObject::Create("Head Mesh");
    headModel->transform()->SetParent(headObject->transform(), false);
    // The mesh is a child of the head object, so hiding it on a beheading leaves the head object
    // active, and a test can shoot the same head again.
    head->Head = headModel;

    for (int i = 0; i < patrolPoints; ++i) {
      engine::GameObject* p = engine::GameObject::Create("Point " + std::to_string(i));
      // The points lie 4 m apart on the line z = 12. For three points, i = 0, 1, 2 gives x = -4,
      // 0, 4.
      p->transform()->SetPosition({static_cast<float>(i) * 4.0f - 4.0f, 0, 12});
      dog->PatrolPoints.emplace_back(p->transform());
    }
    return dog;
  }
  // The tick after activation matters: it gives the components their first frame, so tests can
  // read the started state straight away.
  void Wake() {
    pack->SetActive(true);
    rt->Tick();
  }
  std::string State() const { return dog->Anim->GetCurrentAnimatorStateInfo(0).name; }
  // A shot on the head as the player's firearm resolves it.
  void HeadShot() {
    Korvane::BulletHits hits;
    // Equal bounds fix the damage at 5. That is far below the dog's 60 health, so a death after
    // one such shot comes from the head shot and not from worn-down health.
    hits.minDamage = hits.maxDamage = 5;
    hits.GiveDamage(headObject->transform(), nullptr);
  }

  Korvane::KorvaneFPSController* player = nullptr;
  GameController_Script* level = nullptr;
  engine::GameObject* pack = nullptr;
  ZombieDogAIController* dog = nullptr;
  HealthScript* health = nullptr;
  engine::GameObject* headObject = nullptr;
  ZombieHead* head = nullptr;
  engine::GameObject* headModel = nullptr;
};

TEST_F(DogTest, PatrolHoldsEachPointInTurnUntilThePlayerIsFound) {
  Dog(3);
  Wake();
  EXPECT_EQ(level->TotalEnemies, 1);
  EXPECT_FLOAT_EQ(dog->NMA->speed, dog->WalkSpeed);
  EXPECT_TRUE(dog->Anim->GetBool("walk"));
  // Looked at inside each 10 s hold: at 1, 9, 11, 19, 21, ... seconds.
  std::vector<engine::Transform*> seen;
  Seconds(1.0f);
  // Four steps are needed for three points, to see the index wrap: 1 s shows point 0, 11 s point
  // 1, 21 s point 2 and 31 s point 0 again.
  for (int step = 0; step < 4; ++step) {
    seen.push_back(dog->AICC->target.Get());
    Seconds(8.0f);
    EXPECT_EQ(dog->AICC->target.Get(), seen.back()) << "held for the whole wait, step " << step;
    Seconds(2.0f);
  }
  const std::vector<engine::Transform*> expected = {dog->PatrolPoints[0].Get(), dog->PatrolPoints[1].Get(),
                                                    dog->PatrolPoints[2].Get(), dog->PatrolPoints[0].Get()};
  EXPECT_EQ(seen, expected);

  dog->FoundPlayer();
  EXPECT_EQ(dog->AICC->target.Get(), player->transform());
  EXPECT_FLOAT_EQ(dog->NMA->speed, dog->RunSpeed);
  EXPECT_TRUE(dog->Anim->GetBool("run"));
  EXPECT_FALSE(dog->Anim->GetBool("walk"));
  // 25 s spans more than two of the 10 s holds, so a patrol still running would have changed the
  // target by now.
  Seconds(25.0f);
  EXPECT_EQ(dog->AICC->target.Get(), player->transform()) << "the hunt never goes back to patrolling";
}

TEST_F(DogTest, ADogWithoutPatrolPointsWaitsWhereItStands) {
  Dog(0);
  Wake();
  // Two 10 s holds would have passed by 21 s. With an empty list the index must stay at 0 and no
  // target may be set.
  Seconds(21.0f);
  EXPECT_EQ(dog->AICC->target.Get(), nullptr);
  EXPECT_EQ(dog->currentPatrolPoint, 0);
}

TEST_F(DogTest, AHitStartsTheHuntWithOneOfTwoHitReactions) {
  Dog(2);
  Wake();
  engine::Log::Clear();
  std::set<std::string> reactions;
  // Sixteen hits make it very unlikely that one of the two reactions never shows: with an even
  // pick, 2 chances in 65536. They cost 16 of the 60 health, so the dog stays alive throughout.
  for (int i = 0; i < 16; ++i) {
    health->DecreaseHealth(1);
    rt->Tick();
    reactions.insert(State());
    // The wait outlasts the 0.4 s hit clips. Only idle has transitions into the hit states, so the
    // dog must be back there before the next hit.
    Seconds(0.5f);
  }
  EXPECT_EQ(reactions, (std::set<std::string>{"hit0", "hit1"}));
  EXPECT_EQ(engine::Log::Count("OnGetHit"), 16);
  EXPECT_TRUE(dog->spottedPlayer);
  EXPECT_EQ(dog->AICC->target.Get(), player->transform());
}

TEST_F(DogTest, ThePlayerKeptInRangeThreeSecondsTakesThreeBites) {
  Dog();
  Wake();
  engine::Log::Clear();
  int attacks = 0;
  dog->OnAttackEvents.AddListener([&attacks] { ++attacks; });
  // Taken before the call into range, because the first bite falls inside that call and the later
  // times are measured from it.
  const float start = engine::Time::time();
  const int full = player->Health.currentHealth;
  ASSERT_GT(full, 0);
  dog->PlayerInAttackRange();
  dog->PlayerInAttackRange();  // the range trigger again: still one routine
  EXPECT_TRUE(dog->biting());

  std::vector<float> at;
  // In this test the name means the player's last seen health and hides the fixture's hit counter.
  // Each drop against it is recorded as one bite, and the first bite is already in the list when
  // the loop starts.
  int health = player->Health.currentHealth;
  std::vector<int> bites = {full - health};
  // The small slack keeps float rounding of the clock from adding a frame. A fourth bite would be
  // due at 4.2 s, well outside the window.
  while (engine::Time::time() - start < 3.0f - 1e-3f) {
    rt->Tick();
    if (player->Health.currentHealth != health) {
      at.push_back(engine::Time::time() - start);
      bites.push_back(health - player->Health.currentHealth);
      health = player->Health.currentHealth;
    }
  }
  // The first bite lands at once (in the call); the next at 1.4 and 2.8 s.
  ASSERT_EQ(attacks, 3);
  // One routine start is logged for the two calls above, which shows that the second call did not
  // begin another.
  EXPECT_EQ(engine::Log::Count("AttackPlayer()"), 1);
  EXPECT_EQ(engine::Log::Count("Player Gets Attacked"), 3);
  EXPECT_GE(full - health, 3 * ZombieDogAIController::kMinBite);
  EXPECT_LE(full - health, 3 * ZombieDogAIController::kMaxBite);
  for (int b : bites) {
    EXPECT_GE(b, ZombieDogAIController::kMinBite);
    EXPECT_LE(b, ZombieDogAIController::kMaxBite);
  }
  ASSERT_EQ(at.size(), 2u);  // the first is in the call itself
  // Each of the two waits between bites ends on the first frame past it.
  for (size_t k = 0; k < at.size(); ++k) {
    // Lateness adds up over the waits, so the allowance grows by two frames each time: the second
    // bite may fall from 1.4 to about 1.43 s, the third from 2.8 to about 2.87 s.
    const float nominal = 1.4f * static_cast<float>(k + 1);
    EXPECT_GE(at[k], nominal - 1e-3f);
    EXPECT_LE(at[k], nominal + static_cast<float>(2 * (k + 1)) / 60.0f + 1e-3f);
  }

  dog->PlayerNotInAttackRange();
  EXPECT_FALSE(dog->biting());
  EXPECT_FALSE(dog->canAttack());
  // Longer than two of the 1.4 s gaps, so a routine still alive would have bitten again.
  Seconds(3.0f);
  EXPECT_EQ(attacks, 3);
}

TEST_F(DogTest, ADogDiesOnceAndTheDeadNeitherBiteNorCountAgain) {
  Dog();
  Wake();
  engine::Ref<engine::GameObject> packRef(pack);
  // The dog is already biting when it dies, so the test also covers a routine caught in its wait
  // between bites.
  dog->PlayerInAttackRange();
  ASSERT_TRUE(dog->biting());
  const int killed = level->EnemiesKilled;
  health->DecreaseHealth(100);  // through the hit counter's death list
  EXPECT_FALSE(dog->isAlive);
  EXPECT_EQ(level->EnemiesKilled, killed + 1);
  EXPECT_FLOAT_EQ(dog->NMA->speed, 0.0f);
  EXPECT_TRUE(dog->rb->isKinematic);
  ASSERT_EQ(dog->AdditionalRigidBodies.size(), 1u);
  EXPECT_TRUE(dog->AdditionalRigidBodies[0]->isKinematic);
  rt->Tick();
  EXPECT_EQ(State(), "death");

  health->DecreaseHealth(10);  // a later hit: the death list fires again
  dog->OnDeath();
  EXPECT_EQ(level->EnemiesKilled, killed + 1) << "no second kill";
  // Read after the death, so the bite taken at the start of the test is not counted against the
  // dead dog.
  const int healthNow = player->Health.currentHealth;
  engine::Log::Clear();
  dog->PlayerInAttackRange();
  rt->Tick();
  EXPECT_EQ(engine::Log::Count("AttackPlayer()"), 0);
  // 1.5 s is past the 1.4 s bite gap, so the routine has reached its next step, yet short of the 2
  // s after which the pack goes. The dog pointer can still be read here, but not after the further
  // second below.
  Seconds(1.5f);
  EXPECT_FALSE(dog->biting()) << "the running routine ended at its next step";
  EXPECT_EQ(player->Health.currentHealth, healthNow);
  Seconds(1.0f);
  EXPECT_FALSE(packRef) << "the pack goes 2 s after the death";
}

TEST_F(DogTest, AHeadShotBeheadsAndKillsOnce) {
  Dog();
  Wake();
  Seconds(2.5f);  // the head collider is on
  // The count is static and may hold head shots from earlier tests.
  GameController_Script::HeadShotCount = 0;
  const int killed = level->EnemiesKilled;
  HeadShot();
  EXPECT_FALSE(headModel->activeSelf()) << "beheaded";
  EXPECT_EQ(GameController_Script::HeadShotCount, 1);
  EXPECT_FALSE(dog->isAlive);
  EXPECT_EQ(level->EnemiesKilled, killed + 1);
  HeadShot();  // the head again before the body goes
  EXPECT_EQ(GameController_Script::HeadShotCount, 1);
  EXPECT_EQ(level->EnemiesKilled, killed + 1);
}

TEST_F(DogTest, AHeadWithoutItsModelStillCountsAsAHeadShot) {
  Dog();
  // Set before waking, so the dog runs its whole life with no head model. The missing model is
  // logged, and the shot must still count and kill.
  head->Head = nullptr;
  Wake();
  GameController_Script::HeadShotCount = 0;
  engine::Log::Clear();
  HeadShot();
  EXPECT_TRUE(engine::Log::Contains("Head is null"));
  EXPECT_EQ(GameController_Script::HeadShotCount, 1);
  EXPECT_FALSE(dog->isAlive);
}

TEST_F(DogTest, TheMinimapIconGrowsAMomentAfterStart) {
  Dog();
  engine::GameObject* body = dog->gameObject();
  engine::Transform* icon = nullptr;
  // The icon is looked up by child index, so plain children are added until that index exists. Leg
  // and Head already take 0 and 1; an index of 4 would add Child 2, 3 and 4, and the last one made
  // is the icon.
  for (int i = static_cast<int>(body->transform()->children().size()); i <= ResetDogMinimapIcon::kIconChild; ++i) {
    engine::GameObject* child = engine::GameObject::Create("Child " + std::to_string(i));
    child->transform()->SetParent(body->transform(), false);
    icon = child->transform();
  }
  body->AddComponent<ResetDogMinimapIcon>();
  Wake();
  // The two waits bracket the delay: at 1.4 s the icon still has its own scale, at 1.6 s it has
  // grown.
  Seconds(1.4f);
  EXPECT_EQ(icon->localScale(), engine::Vector3(1, 1, 1));
  Seconds(0.2f);
  EXPECT_EQ(icon->localScale(), engine::Vector3(5, 5, 5));
}

}  // namespace
}  // namespace zombietest
