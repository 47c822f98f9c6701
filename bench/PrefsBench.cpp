// Setting 100 keys and saving them (one synced transaction) on the real disk: goal under 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferencesStore.h"

namespace {

void BM_Set100KeysAndSave(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("shooter-prefs-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i)
    keys.push_back(i % 2 ? "Weapon" + std::to_string(i) : "Env" + std::to_string(i) + "LevelCleared");
  {
    engine::PreferencesStore store;
    store.Open(dir / "preferences.db");
    int round = 0;
    for (auto _ : state) {
      ++round;
      for (int i = 0; i < 100; ++i) store.SetInt(keys[static_cast<size_t>(i)], round * 100 + i);
      if (!store.Save()) state.SkipWithError("save failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Set100KeysAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
