// One frame of the shipped level with the player holding the trigger of a rifle that fires on
// every physics step: the whole frame (enemies, HUD, cameras) around the shot ray, impact
// effects, recoil and HUD counters. FirearmFrameBench measures the player alone.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace {

struct Level {
  std::filesystem::path dir;
  engine::Runtime rt;
  Korvane::WeaponShooter* rifle = nullptr;
  Korvane::KorvaneFPSController* player = nullptr;

  Level() : dir(std::filesystem::temp_directory_path() / "shooter-bench-fire") {
    std::filesystem::create_directories(dir);
    engine::AppData::SetRoot(dir);
    MainMenuControllerSc::GameEnviroment = 1;
    MainMenuControllerSc::SelectedLevel = 1;
    std::string error;
    if (!engine::SceneManager::LoadSceneNow("Hangar", &error)) return;
    rt.RunSeconds(1.0f);  // the handler numbers the weapons and draws the first
    player = Korvane::KorvaneFPSController::Instance.Get();
    auto* handler = engine::FindObjectOfType<Korvane::WeaponHandler>();
    if (!player || !handler || handler->Weapons.size() < 2) return;
    handler->EquipWeapon(0, 1);
    rt.RunSeconds(2.0f);  // pistol holstered, rifle drawn
    rifle = handler->Weapons[1].WeaponObject->GetComponent<Korvane::WeaponShooter>();
    // Fire on every physics step and never run dry.
    rifle->shooterProperties.fireRate = 1000.0f;
    player->Inputs.usingMobileInputs = true;  // the record is then only written by us
    player->Inputs.shootInput = true;
  }
  ~Level() {
    engine::AppData::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Refill() {
    rifle->shooterProperties.currentAmmo = 1000;
    rifle->shooterProperties.totalAmmo = 1000;
    if (auto* ammo = Korvane::gc_AmmoManager::Instance.Get()) {
      ammo->currentWeaponCurrentAmmo = 1000;
      ammo->currentWeaponTotalAmmo = 1000;
    }
  }
};

void BM_LevelFrameWithPlayerFiring(benchmark::State& state) {
  engine::Log::SetMemoryLimit(1000);
  Level level;
  if (!level.rifle) {
    state.SkipWithError("the level or its rifle did not load");
    return;
  }
  int64_t shots = 0;
  const float start = engine::Time::time();
  for (auto _ : state) {
    level.Refill();
    level.rt.Tick();
    shots += 1000 - level.rifle->shooterProperties.currentAmmo;
  }
  // Every physics step fires: shots per step should read about 1.
  const double steps = (engine::Time::time() - start) / engine::Time::fixedDeltaTime();
  state.counters["shots_per_step"] = steps > 0 ? static_cast<double>(shots) / steps : 0.0;
  state.counters["shots_per_frame"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelFrameWithPlayerFiring)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
