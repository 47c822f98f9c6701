#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/AppData.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "game/menus/MainMenuControllerSc.h"

namespace missiontest {

// An enemy as the level sees one: it registers when it starts and reports its death.
class StandInEnemy : public engine::Behaviour {
  ENGINE_COMPONENT(StandInEnemy, engine::Behaviour)

 public:
  void Start() override;
  void Die();
};

// Every zombie dog switched on, shot in the head as a bullet does (which kills it); how many.
int BeheadEveryDog();
// The zombie dogs switched on.
int DogCount();
// Every turret switched on, shot with the player's rounds until it is destroyed; how many.
int DestroyEveryTurret();
// The turrets switched on and still standing.
int TurretCount();

// A runtime per test over a fresh data folder (so the preferences store starts empty), with the
// menu's choice reset.
class MissionTest : public ::testing::Test {
 protected:
  MissionTest() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("shooter-mission-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::AppData::SetRoot(dir_);
    engine::Log::Clear();
    MainMenuControllerSc::GameEnviroment = 0;
    MainMenuControllerSc::SelectedLevel = 0;
    rt = std::make_unique<engine::Runtime>();
  }
  ~MissionTest() override {
    rt.reset();
    engine::AppData::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }

  std::unique_ptr<engine::Runtime> rt;

 private:
  std::filesystem::path dir_;
};

}  // namespace missiontest
