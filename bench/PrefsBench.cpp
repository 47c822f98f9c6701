// Setting 100 keys and saving them (one synced transaction) on the real disk: goal under 2 ms.
// The disk's sync dominates, so the raw case writes the same rows in one SQLite transaction
// with the same journal and sync settings, in the same directory: the difference is the store's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferencesStore.h"

namespace {

std::filesystem::path BenchDir() {
  return std::filesystem::temp_directory_path() / ("shooter-prefs-bench-" + std::to_string(::getpid()));
}

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i)
    keys.push_back(i % 2 ? "Weapon" + std::to_string(i) : "Env" + std::to_string(i) + "LevelCleared");
  return keys;
}

void BM_Set100KeysAndSave(benchmark::State& state) {
  const auto dir = BenchDir();
  std::filesystem::remove_all(dir);
  const std::vector<std::string> keys = Keys();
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

// The floor: the same 100 rows in one raw transaction (WAL, synchronous=FULL, as the store).
void BM_Raw100RowsOneTransaction(benchmark::State& state) {
  const auto dir = BenchDir();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::vector<std::string> keys = Keys();
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  auto exec = [&](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  if (sqlite3_open((dir / "raw.db").string().c_str(), &db) != SQLITE_OK || !exec("PRAGMA journal_mode=WAL") ||
      !exec("PRAGMA synchronous=FULL") ||
      !exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID") ||
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &upsert,
                         nullptr) != SQLITE_OK) {
    state.SkipWithError(db ? sqlite3_errmsg(db) : "open failed");
  } else {
    int round = 0;
    for (auto _ : state) {
      ++round;
      bool ok = exec("BEGIN IMMEDIATE");
      for (int i = 0; i < 100 && ok; ++i) {
        const std::string& key = keys[static_cast<size_t>(i)];
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);  // an int row, as the store writes it
        sqlite3_bind_int(upsert, 3, round * 100 + i);
        ok = sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
      }
      if (!ok || !exec("COMMIT")) {
        state.SkipWithError("raw transaction failed");
        break;
      }
    }
  }
  sqlite3_finalize(upsert);
  sqlite3_close_v2(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Raw100RowsOneTransaction)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
