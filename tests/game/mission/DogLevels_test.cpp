/*
 * Loads shipped scenes at chosen levels and checks that their dogs are ready to play. Each case
 * selects an environment and level through the menu's static fields, loads the scene, lets it run
 * for a second, then compares the enemy total and inspects each dog's links and patrol route.
 */
#include <gtest/gtest.h>

#include <string>

#include "MissionFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/object/ObjectOps.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/enemies/ZombieHead.h"
#include "game/mission/GameController_Script.h"

namespace missiontest {
namespace {

// `env` and `level` go into the menu's static fields; `dogs` is the exact number expected in the
// running scene.
struct DogLevel {
  const char* scene;
  int env, level, dogs;
};
void PrintTo(const DogLevel& c, std::ostream* os) { *os << c.scene << " level " << c.level; }
class DogLevels : public MissionTest, public ::testing::WithParamInterface<DogLevel> {};

// The levels that hold dogs switch them on with the rest: each registers with the level
// controller, stands on the navigation mesh with every patrol point, counts its head shots and
// starts its patrol.
TEST_P(DogLevels, SwitchOnRegisteredDogsThatPatrolTheMesh) {
  const DogLevel& c = GetParam();
  // Both selections must be in place before the load, since LoadSceneNow is given only the scene
  // name.
  MainMenuControllerSc::GameEnviroment = c.env;
  MainMenuControllerSc::SelectedLevel = c.level;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene, &error)) << error;
  rt->RunSeconds(1.0f);
  auto* level = engine::FindObjectOfType<GameController_Script>();
  ASSERT_NE(level, nullptr);
  const auto dogs = engine::FindObjectsOfType<ZombieDogAIController>();
  ASSERT_EQ(static_cast<int>(dogs.size()), c.dogs);
  const int zombies = static_cast<int>(engine::FindObjectsOfType<Dravik::DravikZombieStateManager>().size());
  // The total has to cover zombies, dogs and turrets together; a dog that failed to register would
  // leave it one short.
  EXPECT_EQ(level->TotalEnemies, zombies + c.dogs + TurretCount());
  for (ZombieDogAIController* dog : dogs) {
    SCOPED_TRACE(dog->transform()->parent()->name());
    EXPECT_EQ(dog->GC.Get(), level);
    EXPECT_EQ(dog->GetComponentInChildren<ZombieHead>(true)->GCS.Get(), level);
    // Stops here on an empty list, because the next check reads its first entry.
    ASSERT_FALSE(dog->PatrolPoints.empty());
    // Having the first patrol point as target shows that the patrol has begun.
    EXPECT_EQ(dog->AICC->target.Get(), dog->PatrolPoints[0].Get());
    for (const auto& point : dog->PatrolPoints) {
      engine::NavMeshHit hit;
      // Each point may lie at most 0.5 units from the mesh, on any area type.
      EXPECT_TRUE(engine::NavMesh::SamplePosition(point->position(), hit, 0.5f, engine::NavMesh::AllAreas))
          << point->name();
    }
  }
}

// Dockyard_sample expects one dog at level 3 and two at level 4, so the count must follow the
// selected level and not just the scene.
INSTANTIATE_TEST_SUITE_P(Shipped, DogLevels,
                         ::testing::Values(DogLevel{"Hangar", 1, 0, 1}, DogLevel{"Hangar", 1, 3, 1},
                                           DogLevel{"Dockyard_sample", 0, 3, 1},
                                           DogLevel{"Dockyard_sample", 0, 4, 2}));

}  // namespace
}  // namespace missiontest
