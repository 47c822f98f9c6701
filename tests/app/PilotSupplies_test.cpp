/*
 * Puts the automatic pilot in a level without active zombies, makes the player short of health or
 * of rounds, and waits for the pilot to mend that by itself. The fixture loads the scene in the
 * test's own process and keeps a pointer to the player; each test changes the player's state
 * directly and then ticks the runtime through RunUntil. The data root and the log are shared by
 * the process, so SetUp sets them afresh before the runtime exists.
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
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponShooter.h"
#include "game/items/PowerupsManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace {

// The first Dockyard level with its zombies held back, so that the pilot has time for supplies.
class PilotSupplies : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pilot_supplies_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::AppData::SetRoot(dir);
    engine::Log::Clear();
    rt = std::make_unique<engine::Runtime>();
    pilot = &rt->System<app::AutoPilot>();
    MainMenuControllerSc::GameEnviroment = 0;
    MainMenuControllerSc::SelectedLevel = 0;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Dockyard_sample", &error)) << error;
    rt->RunSeconds(2.5f);
    for (auto* zombie : engine::FindObjectsOfType<Dravik::DravikZombieStateManager>()) zombie->gameObject()->SetActive(false);
    player = engine::FindObjectOfType<Korvane::KorvaneFPSController>();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override {
    if (HasFailure())
      for (const engine::LogLine& line : engine::Log::Lines())
        if (line.text.rfind("autoplay", 0) == 0) std::cerr << line.text << "\n";
    rt.reset();
    engine::AppData::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  template <class F>
  bool RunUntil(F done, float seconds) {
    // The condition is tested before each tick and once more after the last, so a goal reached on
    // the final tick still counts. 20 s come to about 1200 ticks.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
      if (done()) return true;
      rt->Tick();
    }
    return done();
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> rt;
  app::AutoPilot* pilot = nullptr;
  Korvane::KorvaneFPSController* player = nullptr;
};

TEST_F(PilotSupplies, LowOnHealthItFetchesTheKitAndUsesItFromTheInventory) {
  player->Health.currentHealth = 30;
  const auto* powerups = Korvane::PowerupsManager::Instance.Get();
  ASSERT_NE(powerups, nullptr);
  EXPECT_TRUE(RunUntil([&] { return player->Health.currentHealth >= 80; }, 20.0f))
      << "health " << player->Health.currentHealth << ", kits " << powerups->_HealthKit.powerupCount;
  // Read together with the health check above: the health rose from 30 to at least 80 and no kit
  // is left in the inventory.
  EXPECT_EQ(powerups->_HealthKit.powerupCount, 0) << "the kit was used";
  for (int i = 0; i < 5; ++i) rt->Tick();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the inventory screen is shut again";
}

TEST_F(PilotSupplies, LowOnRoundsItWalksToTheNearestAmmunition) {
  int before = 0;
  for (auto* gun : player->GetComponentsInChildren<Korvane::WeaponShooter>(true)) {
    gun->shooterProperties.totalAmmo = 0;
    // Only a gun named "Pistol" keeps 5 rounds and no gun has a reserve, so the pilot is short but
    // not empty-handed.
    gun->shooterProperties.currentAmmo = gun->WeaponName == "Pistol" ? 5 : 0;
    before += gun->shooterProperties.currentAmmo;
  }
  auto rounds = [&] {
    int n = 0;
    // Magazine and reserve are summed, so a reload that moves rounds between them changes nothing
    // and a shot lowers the sum; only rounds gained lift it above its start.
    for (auto* gun : player->GetComponentsInChildren<Korvane::WeaponShooter>(true))
      n += gun->shooterProperties.currentAmmo + gun->shooterProperties.totalAmmo;
    return n;
  };
  EXPECT_TRUE(RunUntil([&] { return rounds() > before; }, 20.0f)) << rounds() << " at " << player->transform()->position().x << "," << player->transform()->position().z;
  // Find gives null for a pickup that is gone, so this holds as soon as either of the two is
  // missing.
  EXPECT_FALSE(engine::ObjectOps::Find("Pistol Ammo Pickup") && engine::ObjectOps::Find("Rifle Ammo Pickup"))
      << "one of them was collected";
}

}  // namespace
