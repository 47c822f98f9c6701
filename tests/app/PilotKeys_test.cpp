/*
 * Plays the Dockyard scene in the test's own process, with the automatic pilot as a system of the
 * runtime, and watches it open the way through a locked door. SetUp gives the run a data folder of
 * its own, picks the level through static menu fields, loads the scene and switches the enemies
 * off. The test then ticks the runtime until the key object is gone, and TearDown drops the
 * runtime before it resets the shared state.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/AutoPilot.h"
#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/mission/DoorAction.h"

namespace pilotkeys {

// The second Dockyard level, with its locked shed, once its enemies are held back: nothing to
// fight, a key in sight.
class PilotKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pilot_keys_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::AppData::SetRoot(dir);
    engine::Log::Clear();
    rt = std::make_unique<engine::Runtime>();
    rt->System<app::AutoPilot>();
    MainMenuControllerSc::GameEnviroment = 0;
    // Levels count from 0, so 1 is the second. The field is static and outlives the runtime, which
    // is why TearDown puts it back to 0.
    MainMenuControllerSc::SelectedLevel = 1;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Dockyard_sample", &error)) << error;
    rt->RunSeconds(2.5f);
    for (auto* zombie : engine::FindObjectsOfType<Dravik::DravikZombieStateManager>()) zombie->gameObject()->SetActive(false);
    for (auto* soldier : engine::FindObjectsOfType<AISoldierScript>()) soldier->gameObject()->SetActive(false);
  }
  void TearDown() override {
    if (HasFailure())
      for (const engine::LogLine& line : engine::Log::Lines())
        if (line.text.rfind("autoplay", 0) == 0) std::cerr << line.text << "\n";
    rt.reset();
    engine::AppData::SetRoot({});
    MainMenuControllerSc::SelectedLevel = 0;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> rt;
};

TEST_F(PilotKeys, WithNoFightOnItWalksToTheKeyItSeesAndTakesIt) {
  engine::GameObject* doorObject = engine::ObjectOps::Find("Shed Door");
  ASSERT_NE(doorObject, nullptr);
  auto* door = doorObject->GetComponent<Korvane::DoorAction>();
  ASSERT_TRUE(door->needsKey);
  ASSERT_NE(engine::ObjectOps::Find("Shed Key"), nullptr);
  // Each tick adds a sixtieth to t, so the wait ends after about 900 ticks. A key gone from the
  // start would leave t at 0 and fail the check for more than 1.
  float t = 0.0f;
  for (; t < 15.0f && engine::ObjectOps::Find("Shed Key"); t += 1.0f / 60.0f) rt->Tick();
  EXPECT_GT(t, 1.0f) << "it had to walk there";
  EXPECT_EQ(engine::ObjectOps::Find("Shed Key"), nullptr);
  EXPECT_FALSE(door->needsKey);
}

}  // namespace pilotkeys
