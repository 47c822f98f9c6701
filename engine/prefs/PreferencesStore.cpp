/*
 * Keeps typed preferences in memory and writes them to a SQLite file in batches. Reads and writes
 * touch only values_, while dirty_ and cleared_ record what the file does not have yet; a save
 * replays those in one transaction and resets them only after the commit. Opening loads the file's
 * rows into memory, and a damaged or foreign file is renamed away and replaced by a new one. If
 * the file cannot be used, the store carries on from memory and a later save tries to connect
 * again. Public methods take mutex_, and the private helpers expect it to be held already.
 */
#include "engine/prefs/PreferencesStore.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {

// These numbers are stored in the kind column, so changing one would make existing files read
// wrongly. LoadRows also uses kKindString as the highest valid kind.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

// Extended codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
// SQLITE_CORRUPT.
bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Values of different types are never the same, so replacing int 1 with float 1.0 counts as a
// change and gets saved.
bool SameValue(const std::variant<int32_t, float, std::string>& a, const std::variant<int32_t, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof(float)) == 0;  // bitwise: NaN stays NaN, -0 differs from 0
  }
  return a == b;
}

// Local time to the second, so two calls within one second give the same text; MoveAside adds a
// counter for that case.
std::string Stamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Appends to the whole name instead of replacing the extension, as SQLite does for its side files:
// prefs.db gives prefs.db-wal.
std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
  return std::filesystem::path(p.string() + suffix);
}

}  // namespace

PreferencesStore::~PreferencesStore() { Close(); }

// The connection's message describes its latest call, so this must run before any other call on
// db_.
PreferencesStore::Failure PreferencesStore::LastError(int rc) const {
  Failure f;
  f.code = rc;
  f.text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  return f;
}

bool PreferencesStore::Open(const std::filesystem::path& file, const Options& options) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Pending changes belong to the previous file, so they are saved while path_ still names it and
  // before the maps are emptied.
  if (hasPath_ && (db_ || !dirty_.empty() || cleared_)) {
    SaveLocked();
    Disconnect();
  }
  path_ = file;
  options_ = options;
  hasPath_ = true;
  loaded_ = false;
  values_.clear();
  dirty_.clear();
  cleared_ = false;
  Failure f;
  if (Connect(f, /*atOpen=*/true)) return true;
  if (!f.logged)
    Log::Error("Preferences: cannot open '" + path_.string() + "': " + f.text +
               "; settings are kept in memory and saving is retried at the next save");
  // A file that cannot be opened for writing may still be readable, so its values are fetched even
  // though Open reports false.
  LoadReadOnly();
  return false;
}

// values_ is kept, so getters still answer after closing. With nothing pending, a further call has
// no effect, which lets the destructor follow an explicit Close.
void PreferencesStore::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!dirty_.empty() || cleared_) SaveLocked();
  Disconnect();
}

bool PreferencesStore::isOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return db_ != nullptr;
}

// Statements are finalised before their connection is closed. SQLite ignores null statements, so
// this also works when nothing is open.
void PreferencesStore::Disconnect() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Tries once more after a corrupt file has been moved away, since the path is then free for a new
// database. The second result is final, so a persistent fault cannot cause a loop.
bool PreferencesStore::Connect(Failure& failure, bool atOpen) {
  bool corrupt = false;
  if (ConnectOnce(failure, corrupt)) return true;
  if (!corrupt) return false;
  if (!MoveAside(failure.text, atOpen)) {
    // MoveAside has already logged the reason, so callers must not log it again.
    failure.logged = true;
    return false;
  }
  corrupt = false;
  return ConnectOnce(failure, corrupt);
}

// Opens, checks, loads, and only then configures the file. The connection stays in locals until
// every step has succeeded, so a failure leaves db_ and the statements unset; rows that LoadRows
// has already merged into values_ stay there, though.
bool PreferencesStore::ConnectOnce(Failure& failure, bool& corrupt) {
  corrupt = false;
  // A bare file name has an empty parent path, which stands for the current folder.
  FileResult folder = FileIO::CreateFolders(path_.parent_path().empty() ? "." : path_.parent_path());
  if (!folder) {
    failure = {SQLITE_CANTOPEN, folder.error, false};
    return false;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           options_.vfs);
  // The message is copied before the close because it belongs to the connection. SQLite can hand
  // back a handle even when opening fails, so that handle has to be closed as well.
  auto fail = [&](int code) {
    failure = {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code), false};
    corrupt = IsCorruption(code);
    sqlite3_close_v2(db);
    return false;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, options_.busyTimeoutMs);
  // Everything is checked before anything is written, so a file that is not ours stays as it was.
  sqlite3_stmt* st = nullptr;
  if ((rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr)) != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(st);
  // Copied into a string because SQLite's text is gone once the statement is finalised.
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return fail(rc);
  if (verdict != "ok") {
    failure = {SQLITE_CORRUPT, "integrity check: " + verdict, false};
    corrupt = true;
    sqlite3_close_v2(db);
    return false;
  }
  bool hasTable = false;
  std::string foreign;
  rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' AND type IN ('table', 'view')",
                          -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (name == "prefs")
      hasTable = true;
    else
      foreign = name;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return fail(rc);
  // One table or view besides prefs is enough to refuse the file, even if prefs is there too. A
  // database with no tables passes and gets its table below.
  if (!foreign.empty()) {
    failure = {SQLITE_NOTADB, "it holds another program's table '" + foreign + "'", false};
    corrupt = true;
    sqlite3_close_v2(db);
    return false;
  }
  if (hasTable && !LoadRows(db, failure)) {
    // A readable database whose table is not ours (other columns) is not a preferences file.
    corrupt = IsCorruption(failure.code) || (failure.code & 0xff) == SQLITE_ERROR;
    sqlite3_close_v2(db);
    return false;
  }
  // WAL: a commit appends to the log, so a crash mid-save leaves the last commit intact; FULL
  // syncs the log at every commit, so a save that returned is on disk.
  if ((rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  if (!hasTable) {
    // The value column has no declared type, so SQLite converts nothing on storing and LoadRows
    // can check the stored type against kind.
    rc = sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  rc = sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                          SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase, nullptr);
  if (rc != SQLITE_OK) {
    // If the second prepare failed, the first statement exists and must be finalised before
    // closing; erase is still null.
    sqlite3_finalize(upsert);
    return fail(rc);
  }
  // From here the store owns the connection and both statements, and Disconnect releases them.
  db_ = db;
  upsert_ = upsert;
  erase_ = erase;
  loaded_ = true;  // a new file has nothing to load
  return true;
}

bool PreferencesStore::LoadRows(sqlite3* db, Failure& failure) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    failure = {rc, sqlite3_errmsg(db), false};
    return false;
  }
  // Rows are collected first and merged only after the scan has finished, so a read error halfway
  // leaves values_ unchanged.
  std::vector<std::pair<std::string, Value>> rows;
  int malformed = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
      ++malformed;
      continue;
    }
    // The explicit byte count keeps keys that contain zero bytes whole.
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    // A kind that is not one of our small numbers (text, a fraction, 2^40) is a damaged row:
    // sqlite3_column_int would turn it into 0 (int) or cut it to its low 32 bits.
    const sqlite3_int64 kind64 = sqlite3_column_type(select, 1) == SQLITE_INTEGER ? sqlite3_column_int64(select, 1) : -1;
    // Anything outside 0 to 2 becomes -1, which matches no branch below and is counted as
    // malformed.
    const int kind = kind64 >= 0 && kind64 <= kKindString ? static_cast<int>(kind64) : -1;
    const int type = sqlite3_column_type(select, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(select, 2);
      // A stored 3000000000 exceeds the int32 maximum of 2147483647, so the row is skipped instead
      // of wrapping to a negative number.
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        ++malformed;
        continue;
      }
      rows.emplace_back(std::move(key), static_cast<int32_t>(v));
    } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
      // SQLite stores NaN as NULL. A finite value past the float range was not written by us.
      const double d = type == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(select, 2);
      // 1e39 is finite but beyond the float maximum of about 3.4e38, so it is rejected. Infinities
      // and NaN are legitimate float values and pass.
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
        ++malformed;
        continue;
      }
      rows.emplace_back(std::move(key), static_cast<float>(d));
    } else if (kind == kKindString && type == SQLITE_TEXT) {
      std::string v(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 2)));
      rows.emplace_back(std::move(key), std::move(v));
    } else {
      ++malformed;
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    failure = {rc, sqlite3_errmsg(db), false};
    return false;
  }
  // Whatever changed in memory since (writes made while the file could not be opened) wins.
  if (!cleared_)
    for (auto& [key, value] : rows)
      if (!dirty_.count(key)) values_[key] = std::move(value);
  // Skipped rows do not prevent this: the file as a whole was read, so LoadReadOnly need not try
  // again.
  loaded_ = true;
  if (malformed > 0)
    Log::Warning("Preferences: skipped " + std::to_string(malformed) + " malformed entries in '" + path_.string() +
                 "'; they read as absent");
  return true;
}

void PreferencesStore::LoadReadOnly() {
  // ConnectOnce may have read the rows before failing at a later step, such as switching to WAL.
  if (loaded_) return;
  // A read-only folder cannot hold WAL's index file: read the file as one that cannot change.
  std::string uri = "file:";
  // Percent-encodes the path for a file URI. A space becomes %20, and a '?' becomes %3F, which
  // would otherwise start the query part and cut the name short.
  for (unsigned char c : path_.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  // The plain path goes first because a normal open also sees commits still in the WAL file; the
  // immutable form ignores that log and is the fallback.
  for (const std::string& name : {path_.string(), uri + "?immutable=1"}) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                        options_.vfs) == SQLITE_OK) {
      sqlite3_busy_timeout(db, options_.busyTimeoutMs);
      Failure ignored;  // the open failure is already logged; values read here are a bonus
      LoadRows(db, ignored);
    }
    sqlite3_close_v2(db);
    if (loaded_) return;
  }
}

// Renames the unusable file instead of deleting it, so its contents can still be recovered. The
// connection is closed first, and on failure the in-memory values and pending changes are
// untouched.
bool PreferencesStore::MoveAside(const std::string& why, bool atOpen) {
  Disconnect();
  std::filesystem::path target = WithSuffix(path_, ".corrupt-" + Stamp());
  // If the name is taken, suffixes -1, -2 and so on are tried, up to -999.
  for (int n = 1; std::filesystem::exists(target) && n < 1000; ++n)
    target = WithSuffix(path_, ".corrupt-" + Stamp() + "-" + std::to_string(n));
  std::error_code ec;
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    Log::Error("Preferences: '" + path_.string() + "' is not a readable preferences database (" + why +
               ") and cannot be moved aside: " + ec.message() +
               "; settings are kept in memory and saving is retried at the next save");
    return false;
  }
  // The journal files belong to the old file: keep the log with it, drop the index.
  std::error_code ignored;
  // SQLite finds a log by its database's name, so the log has to take the target's new name. Left
  // behind, it would sit beside the new database at the old path.
  if (std::filesystem::exists(WithSuffix(path_, "-wal")))
    std::filesystem::rename(WithSuffix(path_, "-wal"), WithSuffix(target, "-wal"), ignored);
  std::filesystem::remove(WithSuffix(path_, "-shm"), ignored);
  std::filesystem::remove(WithSuffix(path_, "-journal"), ignored);
  Log::Error("Preferences: '" + path_.string() + "' is not a readable preferences database (" + why +
             "); moved aside to '" + target.filename().string() + "'" +
             (atOpen ? ", play goes on from defaults" : ", the current values are saved to a new file"));
  // Everything in memory belongs in the new file.
  for (const auto& [key, value] : values_) dirty_.insert(key);
  // The new file has no rows to clear, and the keys just marked dirty recreate all that memory
  // holds.
  cleared_ = false;
  return true;
}

// Applies all pending changes in one transaction, so the file gets all of them or none. It does
// not reset dirty_ or cleared_; SaveLocked does that on success, which keeps a failed batch ready
// for retry.
bool PreferencesStore::WriteChanges(Failure& failure) {
  auto fail = [&](int rc) {
    // The error is captured first, because the rollback would replace the connection's message.
    failure = LastError(rc);
    // Autocommit is on when no transaction is open, either because BEGIN failed or because SQLite
    // has already rolled back by itself.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_reset(upsert_);
    sqlite3_reset(erase_);
    return false;
  };
  // IMMEDIATE takes the write lock up front, so a busy file fails here and not after part of the
  // batch has run.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Must precede the upserts, or it would delete the values set after DeleteAll.
  if (cleared_ && (rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    // A dirty key missing from values_ was deleted. After setting "a" and deleting "b", both are
    // dirty, and "a" is upserted while "b" is erased.
    sqlite3_stmt* st = it == values_.end() ? erase_ : upsert_;
    // SQLITE_STATIC makes SQLite borrow the bytes without copying. That holds because dirty_ and
    // values_ do not change during the loop and the bindings are cleared before the next key.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
      const Value& v = it->second;
      if (const int32_t* i = std::get_if<int32_t>(&v)) {
        sqlite3_bind_int(st, 2, kKindInt);
        sqlite3_bind_int(st, 3, *i);
      } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(st, 2, kKindFloat);
        // Every finite float fits a double exactly, so LoadRows gets the same value back.
        sqlite3_bind_double(st, 3, static_cast<double>(*f));
      } else {
        const std::string& s = std::get<std::string>(v);
        sqlite3_bind_int(st, 2, kKindString);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    rc = sqlite3_step(st);
    // A statement must be reset before it can be bound again for the next key.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) return fail(rc);
  }
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  return true;
}

bool PreferencesStore::Save() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Open and Close call SaveLocked directly, since they already hold mutex_ and it cannot be
  // locked twice by one thread.
  return SaveLocked();
}

// Requires mutex_. Returns true without touching the file when nothing is pending, and otherwise
// connects first if there is no connection.
bool PreferencesStore::SaveLocked() {
  if (dirty_.empty() && !cleared_) return true;
  // A pending clear counts as one change, so three dirty keys after DeleteAll are reported as 4.
  const size_t pending = dirty_.size() + (cleared_ ? 1 : 0);
  auto logFailure = [&](const Failure& f) {
    if (!f.logged)
      Log::Error("Preferences: save to '" + path_.string() + "' failed: " + f.text + "; " + std::to_string(pending) +
                 " changes are kept in memory and retried at the next save");
    return false;
  };
  if (!hasPath_) return logFailure({SQLITE_MISUSE, "the store has no file", false});
  Failure f;
  if (!db_ && !Connect(f, /*atOpen=*/false)) return logFailure(f);
  if (WriteChanges(f)) {
    dirty_.clear();
    cleared_ = false;
    return true;
  }
  // The file turned out to be damaged while writing. MoveAside marks every value dirty, so the
  // single retry writes the full set to the new file and not just the latest changes.
  if (IsCorruption(f.code)) {
    // MoveAside has logged its own failure, so this returns without logFailure.
    if (!MoveAside(f.text, /*atOpen=*/false)) return false;
    bool corrupt = false;
    if (ConnectOnce(f, corrupt) && WriteChanges(f)) {
      dirty_.clear();
      cleared_ = false;
      return true;
    }
    return logFailure(f);
  }
  // After an I/O fault start the next attempt from a fresh connection; a busy file just waits.
  if ((f.code & 0xff) != SQLITE_BUSY) Disconnect();
  return logFailure(f);
}

// Counts distinct keys, not calls: setting one key twice before a save adds one.
size_t PreferencesStore::pendingChanges() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return dirty_.size() + (cleared_ ? 1 : 0);
}

size_t PreferencesStore::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.size();
}

void PreferencesStore::Put(const std::string& key, Value value) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  // Storing an equal value leaves the key clean, so repeating a setting every frame causes no
  // write at the next save.
  if (it != values_.end() && SameValue(it->second, value)) return;
  values_[key] = std::move(value);
  dirty_.insert(key);
}

void PreferencesStore::SetInt(const std::string& key, int value) { Put(key, static_cast<int32_t>(value)); }
void PreferencesStore::SetFloat(const std::string& key, float value) { Put(key, value); }
void PreferencesStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  // Types are not converted: a key stored as a float yields the default here. The float and string
  // getters treat other types the same way.
  return v ? *v : defaultValue;
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

bool PreferencesStore::HasKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.count(key) > 0;
}

void PreferencesStore::DeleteKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The key stays in dirty_ without a value, which tells WriteChanges to erase its row. A key that
  // is not in memory leaves nothing pending.
  if (values_.erase(key) > 0) dirty_.insert(key);
}

void PreferencesStore::DeleteAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Cleared in the file too at the next save, even entries that could not be read into memory.
  values_.clear();
  // Earlier single-key changes are covered by the full delete. Keys set afterwards become dirty
  // again and are written after it.
  dirty_.clear();
  cleared_ = true;
}

}  // namespace engine
