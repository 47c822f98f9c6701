// One frame of the shipped Hangar level with a given number of enemy bullets in flight (the
// shipped prefab at 100 m/s, each line-casting the stretch it covers that frame). A bullet that
// hits something is replaced at once by a new one, as a crowd of firing soldiers would do, so the
// copies and destructions of a fight are in the figure too. Compare 500 with 0 for the bullets'
// share of the frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace {

struct Level {
  std::filesystem::path dir;
  engine::Runtime rt;
  engine::GameObject* bullet = nullptr;
  std::vector<engine::Ref<engine::GameObject>> flying;
  int64_t fired = 0;

  Level() : dir(std::filesystem::temp_directory_path() / "shooter-bench-enemy-bullets") {
    std::filesystem::create_directories(dir);
    engine::AppData::SetRoot(dir);
    MainMenuControllerSc::GameEnviroment = 1;
    MainMenuControllerSc::SelectedLevel = 1;
    std::string error;
    if (!engine::SceneManager::LoadSceneNow("Hangar", &error)) return;
    rt.RunSeconds(1.0f);
    bullet = engine::AssetDatabase::Prefab("prefabs/enemies/EnemyBullet.json");
  }
  ~Level() {
    engine::AppData::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Keeps `count` bullets in the air: from points across the hall, chest high, in any direction
  // across the floor.
  void Refill(size_t count) {
    flying.resize(count);
    engine::Random& random = rt.random();
    for (auto& b : flying) {
      if (b) continue;
      const engine::Vector3 from(random.Range(-40.0f, 40.0f), 1.3f, random.Range(-40.0f, 40.0f));
      const engine::Quaternion aim = engine::Quaternion::Euler(random.Range(-3.0f, 3.0f), random.Range(0.0f, 360.0f), 0);
      b = engine::Instantiate(bullet, from, aim);
      ++fired;
    }
  }
};

void BM_LevelFrameWithEnemyBullets(benchmark::State& state) {
  engine::Log::SetMemoryLimit(1000);
  Level level;
  if (!level.bullet) {
    state.SkipWithError("the level or the bullet prefab did not load");
    return;
  }
  const size_t count = static_cast<size_t>(state.range(0));
  level.Refill(count);
  level.rt.RunFrames(30);  // a steady stream: bullets of every age in the air
  level.fired = 0;
  for (auto _ : state) {
    level.Refill(count);
    level.rt.Tick();
  }
  state.counters["bullets"] = static_cast<double>(count);
  state.counters["level_objects"] = static_cast<double>(level.rt.activeScene().objectCount());
  state.counters["new_per_frame"] = static_cast<double>(level.fired) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelFrameWithEnemyBullets)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
