// The preferences store reading its file. The first byte picks how the rest is used:
//   even: the bytes are the database file itself (a damaged or foreign file);
//   odd:  rows of the store's table with any SQLite type in any column, built from the bytes.
// Either way the store must open (moving a bad file aside), read every key in every kind, and
// hand back exactly what it saves afterwards.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FuzzSupport.h"
#include "engine/prefs/PreferencesStore.h"

namespace fs = std::filesystem;
using engine::PreferencesStore;

namespace {

fs::path folder;

void WriteRows(const fs::path& file, FuzzedDataProvider& in, std::vector<std::string>& keys) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fuzzsupport::Broken("cannot make the fixture database");
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
  // Column affinity converts some of these back; what is stored is what a damaged file may hold.
  auto bindAny = [&](int column) {
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
      case 0: sqlite3_bind_int64(insert, column, in.ConsumeIntegral<int64_t>()); break;
      case 1: sqlite3_bind_double(insert, column, in.ConsumeFloatingPoint<double>()); break;
      case 2: {
        std::string s = in.ConsumeRandomLengthString(64);
        sqlite3_bind_text(insert, column, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        break;
      }
      case 3: {
        std::vector<uint8_t> b = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 16));
        sqlite3_bind_blob(insert, column, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
      }
      default: sqlite3_bind_null(insert, column); break;
    }
  };
  const int rows = in.ConsumeIntegralInRange<int>(0, 12);
  for (int i = 0; i < rows && in.remaining_bytes() > 0; ++i) {
    std::string key = in.ConsumeRandomLengthString(16);
    keys.push_back(key);
    if (in.ConsumeBool())
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    else
      bindAny(1);
    if (in.ConsumeBool())
      sqlite3_bind_int(insert, 2, in.ConsumeIntegralInRange<int>(-1, 3));
    else
      bindAny(2);
    bindAny(3);
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

bool SameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLog();
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  folder = base / ("shooter-fuzz-prefs-" + std::to_string(::getpid()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  const fs::path file = folder / "preferences.db";
  std::vector<std::string> keys = {"", "Level", "Coins", "Volume"};
  if (data[0] % 2 == 0) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  } else {
    FuzzedDataProvider in(data + 1, size - 1);
    WriteRows(file, in, keys);
  }
  bool saved = false;
  {
    PreferencesStore store;
    store.Open(file);
    for (const std::string& key : keys) {
      volatile int i = store.GetInt(key, 7);
      volatile float f = store.GetFloat(key, 0.5f);
      std::string s = store.GetString(key, "none");
      volatile bool has = store.HasKey(key);
      (void)i, (void)f, (void)has;
    }
    // Whatever was read, writes over it must come back exactly after a reopen.
    store.SetInt("fuzz.int", static_cast<int>(size));
    store.SetFloat("fuzz.float", size > 2 ? static_cast<float>(data[1]) / 3.0f : -0.0f);
    store.SetString("fuzz.string", fuzzsupport::Text(data, std::min<size_t>(size, 32)));
    saved = store.Save();
  }
  // A save that failed keeps the values in memory only; that case has its own tests.
  if (!saved) {
    fs::remove_all(folder, ignored);
    return 0;
  }
  PreferencesStore store;
  store.Open(file);
  if (store.GetInt("fuzz.int", -1) != static_cast<int>(size)) fuzzsupport::Broken("a saved int did not come back");
  if (!SameFloat(store.GetFloat("fuzz.float", 99.0f), size > 2 ? static_cast<float>(data[1]) / 3.0f : -0.0f))
    fuzzsupport::Broken("a saved float did not come back");
  if (store.GetString("fuzz.string") != fuzzsupport::Text(data, std::min<size_t>(size, 32)))
    fuzzsupport::Broken("a saved string did not come back");
  store.Close();
  fs::remove_all(folder, ignored);
  return 0;
}
