// The shipped zombies in the shipped levels: the navigation bake a level scene does when it loads
// (its floor, crates and gate), and one frame of the Dockyard's fifth level with its seven
// zombies (figure, clips posing every bone, AI, agents) patrolling, then mobbing the player, who
// is kept alive. ZombieCrowdBench measures the AI on bare zombies.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/io/AppData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/menus/MainMenuControllerSc.h"

namespace {

struct Level {
  std::filesystem::path dir;
  engine::Runtime rt;
  bool loaded = false;

  Level(const char* scene, int env, int level) : dir(std::filesystem::temp_directory_path() / "shooter-bench-zombies") {
    std::filesystem::create_directories(dir);
    engine::AppData::SetRoot(dir);
    MainMenuControllerSc::GameEnviroment = env;
    MainMenuControllerSc::SelectedLevel = level;
    std::string error;
    loaded = engine::SceneManager::LoadSceneNow(scene, &error);
  }
  ~Level() {
    engine::AppData::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_LevelNavigationBake(benchmark::State& state) {
  engine::Log::SetMemoryLimit(1000);
  Level level(state.range(0) ? "Hangar" : "Dockyard_sample", static_cast<int>(state.range(0)), 0);
  auto* surface = level.loaded ? engine::FindObjectOfType<engine::NavMeshSurface>() : nullptr;
  if (!surface) {
    state.SkipWithError("the level or its navigation surface did not load");
    return;
  }
  for (auto _ : state)
    if (!surface->Bake()) state.SkipWithError("bake failed");
}
BENCHMARK(BM_LevelNavigationBake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DockyardLevelFiveFrame(benchmark::State& state) {
  engine::Log::SetMemoryLimit(1000);
  Level level("Dockyard_sample", 0, 4);
  if (!level.loaded) {
    state.SkipWithError("the level did not load");
    return;
  }
  level.rt.RunSeconds(1.0f);
  const auto zombies = engine::FindObjectsOfType<Dravik::DravikZombieStateManager>();
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  if (!player) {
    state.SkipWithError("no player");
    return;
  }
  for (auto _ : state) {
    player->Health.currentHealth = 100;  // the zombies keep at it: the level never ends
    level.rt.Tick();
  }
  state.counters["zombies"] = static_cast<double>(zombies.size());
}
BENCHMARK(BM_DockyardLevelFiveFrame)->Unit(benchmark::kMicrosecond);

// The Hangar's fourth level as `--env 1 --level 3` runs it headless: a whole frame, with the
// layout passes its HUD's canvases cost (none while nothing on them changes).
void BM_HangarLevelFourFrame(benchmark::State& state) {
  engine::Log::SetMemoryLimit(1000);
  Level level("Hangar", 1, 3);
  if (!level.loaded) {
    state.SkipWithError("the level did not load");
    return;
  }
  level.rt.RunSeconds(1.0f);
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  if (!player) {
    state.SkipWithError("no player");
    return;
  }
  const size_t passes = engine::UISystem::Get().layoutPasses();
  for (auto _ : state) {
    player->Health.currentHealth = 100;
    level.rt.Tick();
  }
  state.counters["uiPassesPerFrame"] = static_cast<double>(engine::UISystem::Get().layoutPasses() - passes) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_HangarLevelFourFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
