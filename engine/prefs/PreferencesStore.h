#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store behind PlayerPrefs: a flat map of case-sensitive keys to one
// 32-bit int, 32-bit float or string each, kept in an SQLite file (WAL journal).
//
// Reads and writes go to an in-memory map and are visible at once. Save() writes the keys changed
// since the last save in one synced transaction, so the file always holds a whole earlier save.
// Nothing here aborts: a storage fault (disk full, read-only or missing folder, another process
// holding the file) writes one log line, keeps every value in memory and is retried at the next
// save; a file that is not a readable preferences database is moved aside (kept under a new name)
// and play goes on from defaults. Thread-safe, though game code calls it from the main thread.
class PreferencesStore {
 public:
  struct Options {
    const char* vfs = nullptr;  // SQLite VFS name; tests inject faults through one
    int busyTimeoutMs = 100;    // how long a save waits for another process holding the file
  };

  PreferencesStore() = default;
  ~PreferencesStore();  // saves what is pending, then closes
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // Opens or creates the file and loads its entries. Returns false (after one log line) when
  // the file cannot be used now; the store then works in memory and retries at each save.
  bool Open(const std::filesystem::path& file, const Options& options);
  bool Open(const std::filesystem::path& file) { return Open(file, Options{}); }
  // Saves what is pending and closes the file; the in-memory values stay readable.
  void Close();
  bool isOpen() const;
  const std::filesystem::path& path() const { return path_; }

  // A read of a missing key, or of a key that holds another kind, yields the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = std::string()) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes pending changes; true when nothing is left pending.
  bool Save();
  size_t pendingChanges() const;
  size_t size() const;

 private:
  using Value = std::variant<int32_t, float, std::string>;
  struct Failure {
    int code = 0;
    std::string text;
    bool logged = false;  // the one log line for this fault is already written
  };

  void Put(const std::string& key, Value value);
  bool SaveLocked();
  bool Connect(Failure& failure, bool atOpen);
  bool ConnectOnce(Failure& failure, bool& corrupt);
  bool LoadRows(sqlite3* db, Failure& failure);
  void LoadReadOnly();
  bool WriteChanges(Failure& failure);
  bool MoveAside(const std::string& why, bool atOpen);
  void Disconnect();
  Failure LastError(int rc) const;

  mutable std::mutex mutex_;
  std::filesystem::path path_;
  Options options_;
  bool hasPath_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::unordered_map<std::string, Value> values_;
  std::unordered_set<std::string> dirty_;  // changed or deleted since the last save
  bool cleared_ = false;                   // DeleteAll since the last save
  bool loaded_ = false;                    // the file's entries are in memory
};

}  // namespace engine
