/*
 * Plays the shipped wave scene from its start to the win and checks each handover between waves.
 * Time is run forward in seconds, enemies are felled by calling their grenade handler, and the
 * generator answers the last kill of a wave by moving on. The steps build on one another:
 * soldiers, zombies and the last soldiers must fall in that order for the kill count to reach
 * seven and for the level to be stored as cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitEnemyFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/tpkit/RadarableObject.h"

namespace kittest {

using Brannoc::EnemyBehaviour;
using Brannoc::EnemyGenerator;
using Brannoc::ZombieBehaviour;

// Returns a snapshot, so a loop that kills through it is not disturbed when the last kill of a
// wave brings new enemies. The IsAlive test leaves out fallen ones still found in the scene.
template <class T>
static std::vector<T*> LivingKit() {
  std::vector<T*> out;
  for (T* e : engine::FindObjectsOfType<T>())
    if (e->IsAlive()) out.push_back(e);
  return out;
}

// The shipped wave scene, played without the pilot: its soldiers find the standing player and
// shoot it through the scene's bullet and the player's sensor; once they fall the zombies come,
// reach the player and strike; the level is won when the last wave falls.
TEST_F(KitEnemyTest, KitWavesSceneSendsSoldiersThenZombiesAndIsWonWhenTheWavesEnd) {
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("KitWaves", &error)) << error;
  Seconds(0.5f);
  auto* level = engine::FindObjectOfType<GameController_Script>();
  auto* generator = engine::FindObjectOfType<EnemyGenerator>();
  ASSERT_TRUE(level && level->M_Player && generator);
  EXPECT_EQ(level->TotalEnemies, 7) << "every spawn point of every wave registers";
  ASSERT_EQ(LivingKit<EnemyBehaviour>().size(), 2u);
  EXPECT_TRUE(LivingKit<ZombieBehaviour>().empty()) << "the templates stay asleep";
  EXPECT_EQ(Brannoc::RadarableObject::Markers().size(), 2u) << "the soldiers are on the radar, the templates not";
  level->M_Player->Health.Health = 100000;  // stands through the test
  level->M_Player->Health.currentHealth = 100000;

  Seconds(15.0f);
  for (EnemyBehaviour* s : LivingKit<EnemyBehaviour>()) EXPECT_STREQ(s->StateName(), "attack") << s->gameObject()->name;
  const int shot = 100000 - level->M_Player->Health.currentHealth;
  EXPECT_GT(shot, 0);
  // The loss must be made of whole hits of 5: a total of 35 passes, 37 does not.
  EXPECT_EQ(shot % 5, 0) << shot;

  for (EnemyBehaviour* s : LivingKit<EnemyBehaviour>()) s->OnGrenadeHit(nullptr);
  EXPECT_EQ(generator->CurrentWaveIndex(), 1);
  Seconds(0.1f);
  ASSERT_EQ(LivingKit<ZombieBehaviour>().size(), 3u);
  EXPECT_EQ(Brannoc::RadarableObject::Markers().size(), 3u) << "the fallen soldiers' markers went";
  const int before = level->M_Player->Health.currentHealth;
  Seconds(20.0f);
  int striking = 0;
  for (ZombieBehaviour* z : LivingKit<ZombieBehaviour>()) striking += std::string(z->StateName()) == "attack";
  EXPECT_GT(striking, 0);
  EXPECT_LT(level->M_Player->Health.currentHealth, before) << "the blows land";

  for (ZombieBehaviour* z : LivingKit<ZombieBehaviour>()) z->OnGrenadeHit(nullptr);
  Seconds(0.1f);
  // Two soldiers and three zombies are down by now, so the remaining two of the seven are the
  // soldiers of the last wave.
  for (EnemyBehaviour* s : LivingKit<EnemyBehaviour>()) s->OnGrenadeHit(nullptr);
  EXPECT_TRUE(generator->AllWavesCleared());
  EXPECT_EQ(level->EnemiesKilled, 7);
  Seconds(3.5f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Env0LevelCleared", 0), 1) << "the level completed";
}

}  // namespace kittest
