/*
 * Runs the shipped dog prefab through a hunt, a head shot and body shots inside a small baked
 * level. SetUp builds floor, mesh, player and level controller before it instantiates the dog,
 * then ticks once so the dog has started when a test body begins. The tests then move the player
 * or deal damage, let frames pass and read the results from the dog, its animator, the player's
 * health and the level's counters.
 */
#include <gtest/gtest.h>

#include <string>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/scene/AssetDatabase.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/enemies/ZombieHead.h"
#include "game/fps/BulletHits.h"
#include "game/mission/HealthScript.h"

namespace zombietest {
namespace {

// The shipped dog on a baked floor, 20 m from the player (out of its sight), with the level
// controller. Driven by moving the player, as the game does, not by calling the dog.
class ShippedDog : public ZombieTest {
 protected:
  void SetUp() override {
    Floor(60.0f);
    Bake();
    player = Player({0, 0, 0});
    level = Level();
    level->M_Player = player;
    level->Player = player->transform();
    engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/enemies/ZombieDog.json");
    ASSERT_NE(prefab, nullptr);
    // At z = 20 a yaw of 180 turns the dog's forward from +z to -z, so it faces the player at the
    // origin and distance alone keeps the player out of its sight.
    pack = engine::ObjectOps::Instantiate(prefab, {0, 0, 20}, engine::Quaternion::Euler(0, 180, 0));
    dog = pack->GetComponentInChildren<ZombieDogAIController>();
    ASSERT_NE(dog, nullptr);
    head = pack->GetComponentInChildren<ZombieHead>(true);
    ASSERT_NE(head, nullptr);
    rt->Tick();
  }
  float Distance() const {
    return (dog->transform()->position() - player->transform()->position()).magnitude();
  }
  std::string State() const { return dog->Anim->GetCurrentAnimatorStateInfo(0).name; }

  Korvane::KorvaneFPSController* player = nullptr;
  GameController_Script* level = nullptr;
  engine::GameObject* pack = nullptr;
  ZombieDogAIController* dog = nullptr;
  ZombieHead* head = nullptr;
};

TEST_F(ShippedDog, ComesForThePlayerInSightAndBitesInReach) {
  EXPECT_EQ(level->TotalEnemies, 1);
  EXPECT_EQ(dog->GC.Get(), level) << "found by searching the scene";
  Seconds(2.0f);
  EXPECT_FALSE(dog->spottedPlayer) << "20 m is out of its sight";
  const int full = player->Health.currentHealth;

  player->transform()->SetPosition({0, 0, 10});  // steps into its sight
  Seconds(0.2f);
  EXPECT_TRUE(dog->spottedPlayer);
  EXPECT_EQ(dog->AICC->target.Get(), player->transform());
  auto* biteSound = pack->transform()->Find("Dog/Bite Range")->GetComponent<engine::AudioSource>();
  bool snapped = false;
  // 240 frames are 4 s at 60 frames a second. The sound is polled on each frame because a short
  // snap could start and end between two wider checks.
  for (int frame = 0; frame < 240; ++frame) {
    rt->Tick();
    snapped = snapped || biteSound->isPlaying();
  }
  EXPECT_LT(Distance(), 2.0f) << "it ran to the player";
  EXPECT_LT(player->Health.currentHealth, full) << "and bit";
  EXPECT_TRUE(snapped) << "with the snap of its jaws";

  // Out of reach the bites stop.
  player->transform()->SetPosition({0, 0, -25});
  Seconds(0.1f);
  EXPECT_FALSE(dog->biting());
}

TEST_F(ShippedDog, AHeadShotBeheadsItAndItDiesOnce) {
  Seconds(2.5f);  // the head collider comes on
  auto* collider = head->GetComponent<engine::Collider>();
  ASSERT_TRUE(collider && collider->enabled());
  // The pack is destroyed during this test, so its end is checked through a Ref, which then reads
  // as empty, and not through the raw pointer.
  engine::Ref<engine::GameObject> packRef(pack);
  head->GCS = level;  // as the level scenes set it
  // The count is static and outlives each test's level, so it has to be zeroed before an exact
  // value can be expected.
  GameController_Script::HeadShotCount = 0;

  Korvane::BulletHits hits;
  hits.GiveDamage(head->transform(), nullptr);
  EXPECT_FALSE(head->Head->activeSelf());
  EXPECT_FALSE(dog->isAlive);
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_EQ(GameController_Script::HeadShotCount, 1);
  rt->RunFrames(10);  // through the cross-fade
  EXPECT_EQ(State(), "beheaded") << "the headless fall, not the plain death";
  // Both extra hits must land before the pack is removed, since head and dog are raw pointers into
  // it.
  hits.GiveDamage(head->transform(), nullptr);
  dog->GetComponent<HealthScript>()->DecreaseHealth(10);
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_EQ(GameController_Script::HeadShotCount, 1);
  Seconds(2.1f);
  EXPECT_FALSE(packRef) << "the whole prefab goes, nothing of the level around it";
}

TEST_F(ShippedDog, BodyShotsKillItWithThePlainDeathAndItsIconGrows) {
  Seconds(1.6f);
  // The icon is found by its place among the children, so the name check below fails if the
  // prefab's child order changes.
  engine::Transform* icon = dog->transform()->children()[4];
  EXPECT_EQ(icon->name(), "Minimap Icon");
  EXPECT_EQ(icon->localScale(), engine::Vector3(5, 5, 5));

  auto* health = dog->GetComponent<HealthScript>();
  // The player still stands 20 m off, so the hunt checked below can come from the hit and not from
  // sight.
  health->DecreaseHealth(10);
  rt->RunFrames(6);
  EXPECT_TRUE(State() == "hit0" || State() == "hit1") << State();
  EXPECT_TRUE(dog->spottedPlayer) << "a hit starts the hunt";
  while (health->Health > 0) health->DecreaseHealth(10);
  rt->RunFrames(10);
  EXPECT_EQ(State(), "death");
  EXPECT_EQ(level->EnemiesKilled, 1);
}

}  // namespace
}  // namespace zombietest
