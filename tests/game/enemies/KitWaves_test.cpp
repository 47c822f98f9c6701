/*
 * Checks how the enemy generator counts kills, steps through its waves and hands its copies a
 * player to fight. Each test builds a soldier to copy, fills the wave list before the first tick,
 * and then kills copies by hand to move the generator on. The count goes by the number of kills
 * and not by who died, which is why the tests compare it with the copies really standing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitEnemyFixture.h"
#include "engine/object/ObjectOps.h"

namespace kittest {

using Brannoc::EnemyBehaviour;
using Brannoc::EnemyGenerator;
using Brannoc::GenerationWave;

class KitWavesTest : public KitEnemyTest {
 public:
  // A switched-off soldier to copy, far from the player so the copies only stand about.
  engine::GameObject* SoldierTemplate() { return Soldier({0, 0, 0})->gameObject(); }
  // The points lie in a row 3 m apart at z = 300: three of them give x = 0, 3 and 6. Zero points
  // or a null original are accepted, which is how the tests make empty waves.
  GenerationWave Wave(engine::GameObject* original, int points) {
    GenerationWave wave;
    wave.enemyTemplate = original;
    for (int i = 0; i < points; ++i) {
      engine::GameObject* p = engine::GameObject::Create("Spawn");
      p->transform()->SetPosition({static_cast<float>(i * 3), 0, 300});
      wave.spawnPoints.push_back(p->transform());
    }
    return wave;
  }
  std::vector<EnemyBehaviour*> LivingCopies() {
    std::vector<EnemyBehaviour*> out;
    // The clone suffix keeps the outsider and the original out of the count, as both are soldiers
    // of the same type.
    for (EnemyBehaviour* e : engine::FindObjectsOfType<EnemyBehaviour>())
      if (e->gameObject()->name == "KitSoldier(Clone)" && e->IsAlive()) out.push_back(e);
    return out;
  }
};

TEST_F(KitWavesTest, NextWaveComesWhenTheLastOfTheWaveDiesAndOutsidersCount) {
  KitPlayer({0, 0, -10});
  engine::GameObject* original = SoldierTemplate();
  EnemyBehaviour* outsider = Soldier({10, 0, 100});
  Wake(outsider);
  auto* generator = engine::GameObject::Create("Generator")->AddComponent<EnemyGenerator>();
  generator->generationWaves = {Wave(original, 3), Wave(original, 2)};
  rt->Tick();
  ASSERT_EQ(LivingCopies().size(), 3u);
  EXPECT_EQ(generator->AliveEnemies(), 3);

  std::vector<EnemyBehaviour*> first = LivingCopies();
  first[0]->OnGrenadeHit(nullptr);
  first[1]->OnGrenadeHit(nullptr);
  EXPECT_EQ(generator->CurrentWaveIndex(), 0);
  first[2]->OnGrenadeHit(nullptr);
  EXPECT_EQ(generator->CurrentWaveIndex(), 1) << "the third kill of the first wave brings the second";
  rt->Tick();
  EXPECT_EQ(LivingCopies().size(), 2u);
  EXPECT_EQ(generator->AliveEnemies(), 2);

  // A kill of an enemy the generator never made counts as well.
  outsider->OnGrenadeHit(nullptr);
  // The second wave starts with 2 alive. The outsider's death lowers that to 1 and one copy's
  // death to 0, so the waves are over while a copy still stands. The total is 3 + 1 + 1 = 5 kills.
  EXPECT_EQ(generator->AliveEnemies(), 1);
  LivingCopies()[0]->OnGrenadeHit(nullptr);
  EXPECT_TRUE(generator->AllWavesCleared()) << "the outsider's kill stood in for the last copy";
  EXPECT_EQ(LivingCopies().size(), 1u);
  EXPECT_EQ(enemyKilled, 5);
}

TEST_F(KitWavesTest, EmptyWavesArePassedOverAtOnce) {
  KitPlayer({0, 0, -10});
  engine::GameObject* original = SoldierTemplate();
  auto* generator = engine::GameObject::Create("Generator")->AddComponent<EnemyGenerator>();
  GenerationWave noTemplate = Wave(nullptr, 2);
  // Waves 0 and 1 are empty for different reasons, one without points and one without a template,
  // so the first tick must land on index 2. Killing its two copies then skips wave 3 and leaves
  // the index at 4, the number of waves.
  generator->generationWaves = {Wave(original, 0), noTemplate, Wave(original, 2), Wave(original, 0)};
  rt->Tick();
  EXPECT_EQ(generator->CurrentWaveIndex(), 2);
  EXPECT_EQ(generator->AliveEnemies(), 2);
  for (EnemyBehaviour* e : LivingCopies()) e->OnGrenadeHit(nullptr);
  EXPECT_EQ(generator->CurrentWaveIndex(), 4) << "the empty last wave is passed over too";
  EXPECT_TRUE(generator->AllWavesCleared());

  // A generator with no waves at all counts as cleared after its first tick, without a kill.
  Fresh();
  auto* none = engine::GameObject::Create("Generator")->AddComponent<EnemyGenerator>();
  rt->Tick();
  EXPECT_TRUE(none->AllWavesCleared());
}

TEST_F(KitWavesTest, CopiesFightTheGeneratorsPlayer) {
  KitPlayer({0, 0, -10});
  engine::GameObject* decoy = engine::GameObject::Create("Decoy");
  engine::GameObject* original = SoldierTemplate();
  auto* generator = engine::GameObject::Create("Generator")->AddComponent<EnemyGenerator>();
  // Set to something other than the real player, so the check can tell the generator's own target
  // from the fallback to the current player.
  generator->player = decoy->transform();
  generator->generationWaves = {Wave(original, 2)};
  rt->Tick();
  for (EnemyBehaviour* e : LivingCopies()) EXPECT_EQ(e->player.Get(), decoy->transform());

  // Without one of its own the generator hands over the current player.
  Fresh();
  Korvane::KorvaneFPSController* player = KitPlayer({0, 0, -10});
  engine::GameObject* again = SoldierTemplate();
  auto* plain = engine::GameObject::Create("Generator")->AddComponent<EnemyGenerator>();
  plain->generationWaves = {Wave(again, 1)};
  rt->Tick();
  ASSERT_EQ(LivingCopies().size(), 1u);
  EXPECT_EQ(LivingCopies()[0]->player.Get(), player->transform());
}

}  // namespace kittest
