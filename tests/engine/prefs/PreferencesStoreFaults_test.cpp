// Storage faults: every one gives one log line, never aborts, keeps the values in memory and is
// retried at the next save; a save cut short at any step leaves the old or the new values.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "../io/IoTestSupport.h"
#include "FaultVfs.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Forty strings of just over 200 bytes come to more than 8,000 bytes, so a save changes far more
// than one small row and a partly applied one shows up as a mixture.
constexpr int kFillers = 40;

// Filler("old", 7) is "old-7" followed by 200 times 'f'. Both the era and the index are part of
// the text, so a stale value and a value under the wrong key are both noticed.
std::string Filler(const char* era, int i) { return std::string(era) + "-" + std::to_string(i) + std::string(200, 'f'); }

// The saved state before the interrupted save...
void WriteOld(PreferencesStore& s) {
  s.SetInt("Coins", 100);
  s.SetFloat("TouchS", 30.5f);
  s.SetString("Weapon", "Rifle");
  s.SetInt("Env0LevelCleared", 3);
  for (int i = 0; i < kFillers; ++i) s.SetString("Slot" + std::to_string(i), Filler("old", i));
}
// ...and the changes it writes: updates, a deletion and a new key.
void WriteNew(PreferencesStore& s) {
  s.SetInt("Coins", 250);
  s.SetFloat("TouchS", 12.25f);
  s.SetString("Weapon", "Shotgun");
  // One key goes and one comes, so the old and the new state both hold 4 + kFillers = 44 keys. The
  // size alone cannot tell them apart, which is why Classify compares every value.
  s.DeleteKey("Env0LevelCleared");
  s.SetInt("Weapon2", 1);
  for (int i = 0; i < kFillers; ++i) s.SetString("Slot" + std::to_string(i), Filler("new", i));
}

// "old", "new", or a description of whatever else the file holds.
std::string Classify(const std::filesystem::path& file) {
  // Opens with the default options, not with Faulty(), so checking the file neither counts as a
  // step nor hits an armed fault. SQLite settles an interrupted transaction when the file is next
  // opened and read, so the answer is what the next run would find.
  PreferencesStore s;
  if (!s.Open(file)) return "unopenable";
  auto isOld = [&] {
    // Comparing floats with != is exact here: 30.5 and 12.25 have exact binary forms.
    if (s.size() != 4 + kFillers || s.GetInt("Coins") != 100 || s.GetFloat("TouchS") != 30.5f ||
        s.GetString("Weapon") != "Rifle" || s.GetInt("Env0LevelCleared") != 3)
      return false;
    for (int i = 0; i < kFillers; ++i)
      if (s.GetString("Slot" + std::to_string(i)) != Filler("old", i)) return false;
    return true;
  };
  auto isNew = [&] {
    if (s.size() != 4 + kFillers || s.GetInt("Coins") != 250 || s.GetFloat("TouchS") != 12.25f ||
        s.GetString("Weapon") != "Shotgun" || s.HasKey("Env0LevelCleared") || s.GetInt("Weapon2") != 1)
      return false;
    for (int i = 0; i < kFillers; ++i)
      if (s.GetString("Slot" + std::to_string(i)) != Filler("new", i)) return false;
    return true;
  };
  if (isOld()) return "old";
  if (isNew()) return "new";
  return "mixture of " + std::to_string(s.size()) + " keys, Coins " + std::to_string(s.GetInt("Coins", -1));
}

// Only a store opened with these options goes through the counting VFS; stores opened without them
// keep working normally while a fault is armed.
PreferencesStore::Options Faulty() {
  PreferencesStore::Options o;
  o.vfs = testutil::FaultVfs::Name();
  return o;
}

// Wipes the whole parent folder, not just the file, so that no journal or moved-aside copy from an
// earlier step influences the next one. The file must therefore sit in a folder that holds nothing
// else of value.
void MakeOldFile(const std::filesystem::path& file) {
  std::filesystem::remove_all(file.parent_path());
  PreferencesStore s;
  ASSERT_TRUE(s.Open(file));
  WriteOld(s);
  ASSERT_TRUE(s.Save());
}

class PreferencesFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    testutil::FaultVfs::Reset();
  }
  // The fault state is static and outlives the fixture; without this, a test that stops early at
  // an ASSERT would leave its fault armed for the next one.
  void TearDown() override { testutil::FaultVfs::Reset(); }
  // One level below the temporary folder, because MakeOldFile deletes the parent folder.
  std::filesystem::path file() const { return dir / "prefs" / "preferences.db"; }
  testutil::TempFolder dir;
};

TEST_F(PreferencesFaultTest, ASaveFailingAtAnyWriteLeavesOldOrNewAndTheRetrySucceeds) {
  for (int code : {SQLITE_IOERR_WRITE, SQLITE_FULL}) {
    int step = 1;
    // Moves the fault one file operation further each round until a save finishes without reaching
    // it. If a save took 9 operations, steps 1 to 9 would be hit and step 10 would end the loop.
    // Reaching 400 means that the end was never found, and the check after the loop fails.
    for (; step < 400; ++step) {
      MakeOldFile(file());
      Log::Clear();
      PreferencesStore s;
      ASSERT_TRUE(s.Open(file(), Faulty()));
      WriteNew(s);
      // Armed only after Open, so the fault lands in the save. WriteNew changes nothing but
      // memory.
      testutil::FaultVfs::FailAt(step, code);
      const bool saved = s.Save();
      // Must be read before Reset, which starts the counting over. Reset in turn must come before
      // the retry below, which has to run without a fault.
      const bool hit = testutil::FaultVfs::Triggered();
      testutil::FaultVfs::Reset();
      if (!hit) {
        EXPECT_TRUE(saved);
        EXPECT_EQ(Classify(file()), "new");
        break;
      }
      const std::string onDisk = Classify(file());
      EXPECT_TRUE(onDisk == "old" || onDisk == "new") << "failure at step " << step << " left " << onDisk;
      // A save may be hit by the fault and still report success, so the log line and the pending
      // changes are checked only when it returned false.
      if (!saved) {
        EXPECT_EQ(Log::Count("Preferences: save to"), 1) << "step " << step;
        EXPECT_EQ(s.GetInt("Coins"), 250) << "memory keeps the new values";
        EXPECT_GT(s.pendingChanges(), 0u);
      }
      // Uses the same store object, still open after the fault. If the first attempt succeeded
      // after all, nothing is pending and this save just returns true.
      EXPECT_TRUE(s.Save()) << "the retry after a fault at step " << step;
      s.Close();
      EXPECT_EQ(Classify(file()), "new") << "after the retry of step " << step;
    }
    RecordProperty(code == SQLITE_FULL ? "stepsFull" : "stepsIoError", step);
    // Guards against an empty pass: if the store did not go through the counting VFS, no fault
    // would trigger and the loop would end at step 1.
    EXPECT_GT(step, 3) << "the save should take several file operations";
    EXPECT_LT(step, 400);
  }
}

TEST_F(PreferencesFaultTest, AProcessKilledAtAnyStepOfASaveLeavesOldOrNew) {
  int step = 1;
  for (; step < 400; ++step) {
    MakeOldFile(file());
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves only through _exit, here or inside the VFS. A normal return would run the
    // copied destructors, including that of the temporary folder the parent still uses, and go on
    // with the rest of the tests. It also skips the store's closing save.
    if (pid == 0) {
      PreferencesStore s;
      if (!s.Open(file(), Faulty())) _exit(2);
      WriteNew(s);
      testutil::FaultVfs::ExitAt(step);  // dies right before this file operation
      _exit(s.Save() ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    const std::string onDisk = Classify(file());
    // Exit code 0 means that the save finished before operation number step came up, so every
    // earlier step has been tried. Codes 2 (open failed) and 3 (save returned false) stop the test
    // at the ASSERT below.
    if (code == 0) {
      EXPECT_EQ(onDisk, "new");
      break;
    }
    ASSERT_EQ(code, testutil::FaultVfs::kCrashExitCode) << "child failed otherwise at step " << step;
    EXPECT_TRUE(onDisk == "old" || onDisk == "new") << "killed at step " << step << " left " << onDisk;
  }
  RecordProperty("stepsKilled", step);
  EXPECT_GT(step, 3);
  EXPECT_LT(step, 400);
}

TEST_F(PreferencesFaultTest, AFullDiskKeepsValuesInMemoryUntilTheNextSave) {
  MakeOldFile(file());
  PreferencesStore s;
  ASSERT_TRUE(s.Open(file()));
  Log::Clear();
  // 600,000 bytes cannot fit under the limit of 256 * 1024 = 262,144 bytes set below, while the
  // old values, at some 8,000 bytes of text, do. The store uses the default VFS here, so the
  // failure comes from the system and not from FaultVfs.
  s.SetString("Big", std::string(600000, 'b'));
  {
    testutil::FileSizeLimit full(256 * 1024);
    EXPECT_FALSE(s.Save());
  }
  EXPECT_EQ(Log::Count("Preferences: save to"), 1);
  EXPECT_EQ(Log::Texts().size(), 1u);
  EXPECT_EQ(s.GetString("Big").size(), 600000u);
  {
    PreferencesStore reader;
    reader.Open(file());
    EXPECT_FALSE(reader.HasKey("Big"));
    EXPECT_EQ(reader.GetInt("Coins"), 100) << "the old values are intact";
  }
  // The limit ended with its block, so the same store can now write what it kept in memory.
  EXPECT_TRUE(s.Save());
  s.Close();
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file()));
  EXPECT_EQ(reader.GetString("Big").size(), 600000u);
}

TEST_F(PreferencesFaultTest, AFolderThatCannotBeCreatedMeansMemoryOnlyWithALinePerAttempt) {
  // A path that runs through a regular file cannot be created by any user, whereas missing
  // permissions would not stop a privileged one.
  std::ofstream(dir / "plainfile") << "x";
  const auto bad = dir / "plainfile" / "sub" / "preferences.db";
  PreferencesStore s;
  EXPECT_FALSE(s.Open(bad));
  EXPECT_EQ(Log::Count("Preferences: cannot open"), 1);
  s.SetInt("Coins", 5);
  EXPECT_EQ(s.GetInt("Coins"), 5);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(Log::Count("Preferences: save to"), 1);
  EXPECT_EQ(s.GetInt("Coins"), 5);
  EXPECT_EQ(s.pendingChanges(), 1u);
}

TEST_F(PreferencesFaultTest, AMissingFolderIsCreated) {
  PreferencesStore s;
  EXPECT_TRUE(s.Open(dir / "new" / "deeper" / "preferences.db"));
  s.SetInt("Coins", 1);
  EXPECT_TRUE(s.Save());
  EXPECT_TRUE(Log::Texts().empty());
}

TEST_F(PreferencesFaultTest, AReadOnlyFolderStillReadsAndRetriesSavingLater) {
  MakeOldFile(file());
  const auto folder = file().parent_path();
  namespace fs = std::filesystem;
  // Each starts at the opposite of the expected result, so a step that never ran inside the
  // callback cannot pass the checks after it.
  bool opened = true, savedWhileReadOnly = true, savedLater = false;
  int coinsRead = -1;
  const bool enforced = testutil::RunWithPermissionsEnforced(dir.path(), [&] {
    fs::permissions(file(), fs::perms::owner_read);
    // Without write permission on the folder, SQLite cannot create its journal files beside the
    // database either.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    PreferencesStore s;
    opened = s.Open(file());
    coinsRead = s.GetInt("Coins", -1);
    s.SetInt("Coins", 101);
    savedWhileReadOnly = s.Save();
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    savedLater = s.Save();
  });
  if (!enforced) GTEST_SKIP() << "file permissions are not enforced for this user here";
  // Open reports false although the values were read: the result tells whether the file can be
  // used for saving too.
  EXPECT_FALSE(opened);
  EXPECT_EQ(coinsRead, 100) << "the saved values are still read from a read-only file";
  EXPECT_FALSE(savedWhileReadOnly);
  EXPECT_TRUE(savedLater);
  EXPECT_EQ(Log::Count("Preferences: cannot open"), 1);
  EXPECT_EQ(Log::Count("Preferences: save to"), 1);
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file()));
  EXPECT_EQ(reader.GetInt("Coins"), 101);
  EXPECT_EQ(reader.GetString("Weapon"), "Rifle") << "entries not changed in memory come from the file";
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PreferencesFaultTest, ACorruptOrForeignFileIsMovedAsideAndPlayGoesOnFromDefaults) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  // The seed is fixed and uint32_t wraps modulo 2^32, so every run gets the same bytes. The first
  // step gives 87628868, whose top byte is 5.
  auto randomBytes = [](const std::filesystem::path& p) {
    std::string b(8192, '\0');
    uint32_t x = 12345;
    for (auto& c : b) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    WriteBytes(p, b);
  };
  // The cases go from files that are no database at all to a healthy one with the wrong table. The
  // header case passes the length 16 explicitly because the header ends in a NUL byte that a plain
  // C string would drop; with 4080 bytes of filler it makes 4096.
  const Case cases[] = {
      {"a text file", [](const auto& p) { WriteBytes(p, "this is not a database\n"); }},
      {"random bytes", randomBytes},
      {"a database header over garbage",
       [](const auto& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')); }},
      {"a damaged page",
       [](const auto& p) {
         {
           PreferencesStore s;
           s.Open(p);
           for (int i = 0; i < 300; ++i) s.SetString("k" + std::to_string(i), std::string(100, 'v'));
         }
         std::string bytes = ReadAll(p);
         // 300 values of 100 bytes make the file much longer than 8192 bytes. Overwriting bytes
         // 4096 to 8191 leaves the header intact, so the damage lies deeper than a look at the
         // start of the file would show.
         for (size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = '\xab';
         WriteBytes(p, bytes);
       }},
      {"another program's database",
       [](const auto& p) {
         // sqlite3_open creates a missing file but not a missing folder. The table shares the name
         // prefs with the store's own but has other columns, so finding the name alone does not
         // make the file ours.
         std::filesystem::create_directories(p.parent_path());
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00')", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(file().parent_path());
    c.make(file());
    const std::string original = ReadAll(file());
    Log::Clear();
    {
      PreferencesStore s;
      EXPECT_TRUE(s.Open(file())) << c.what;
      EXPECT_EQ(Log::Count("moved aside to"), 1) << c.what;
      EXPECT_EQ(Log::Count("play goes on from defaults"), 1) << c.what;
      // With a single line in the log, both phrases counted above must stand in that same line.
      EXPECT_EQ(Log::Texts().size(), 1u) << c.what;
      EXPECT_EQ(s.size(), 0u) << c.what;
      EXPECT_EQ(s.GetInt("Coins", 7), 7);
      s.SetInt("Coins", 1);
      EXPECT_TRUE(s.Save()) << c.what;
    }
    std::filesystem::path kept;
    // The rest of the moved file's name is not fixed, so it is found by its prefix. A write-ahead
    // log moved along with it is passed over, since only the database itself is compared with the
    // original bytes.
    for (auto& e : std::filesystem::directory_iterator(file().parent_path()))
      if (e.path().filename().string().rfind("preferences.db.corrupt-", 0) == 0 &&
          e.path().filename().string().find("-wal") == std::string::npos)
        kept = e.path();
    ASSERT_FALSE(kept.empty()) << c.what << ": the bad file is kept";
    EXPECT_TRUE(ReadAll(kept) == original) << c.what << ": the kept file has its original bytes";
    PreferencesStore reader;
    ASSERT_TRUE(reader.Open(file()));
    EXPECT_EQ(reader.GetInt("Coins"), 1) << c.what;
  }
}

// A child process that opens the file and holds its write lock until told to let go.
class LockHolder {
 public:
  // Two pipes keep parent and child in step: the child sends a byte on ready_ once it has the
  // lock, and then blocks on release_ until Release writes one. The constructor waits for the
  // first byte, so when locked() is true the lock is already held.
  LockHolder(const std::filesystem::path& file, bool exclusiveMode) {
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      sqlite3* db = nullptr;
      if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(2);
      // With a write-ahead log, BEGIN EXCLUSIVE alone still lets other processes read. Exclusive
      // locking mode keeps them out as well, which the locked-at-start test needs.
      if (exclusiveMode) sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
      if (sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO prefs VALUES('Child', 0, 1)", nullptr, nullptr,
                       nullptr) != SQLITE_OK)
        _exit(3);
      char c = 1;
      if (::write(ready_[1], &c, 1) != 1) _exit(4);
      if (::read(release_[0], &c, 1) < 0) _exit(5);
      // The inserted row only serves to take the write lock; rolling it back is why a reader must
      // not find "Child" afterwards.
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    char c = 0;
    locked_ = ::read(ready_[0], &c, 1) == 1;
  }
  ~LockHolder() { Release(); }
  bool locked() const { return locked_; }
  void Release() {
    // Covers both a child that was never started and one already released, so the destructor may
    // follow an explicit Release.
    if (pid_ <= 0) return;
    char c = 1;
    (void)!::write(release_[1], &c, 1);
    // Waiting for the child to end guarantees that its lock is gone when Release returns, so a
    // save right after it cannot run into it.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    for (int fd : {ready_[0], ready_[1], release_[0], release_[1]}) ::close(fd);
  }

 private:
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool locked_ = false;
};

TEST_F(PreferencesFaultTest, AnotherProcessHoldingTheFileDelaysTheSave) {
  MakeOldFile(file());
  PreferencesStore s;
  ASSERT_TRUE(s.Open(file()));
  Log::Clear();
  LockHolder other(file(), false);
  ASSERT_TRUE(other.locked());
  s.SetInt("Coins", 2);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(Log::Count("Preferences: save to"), 1);
  EXPECT_EQ(Log::Count("locked"), 1) << (Log::Texts().empty() ? "" : Log::Texts()[0]);
  EXPECT_EQ(s.GetInt("Coins"), 2);
  other.Release();
  EXPECT_TRUE(s.Save());
  s.Close();
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file()));
  EXPECT_EQ(reader.GetInt("Coins"), 2);
  EXPECT_FALSE(reader.HasKey("Child"));
}

TEST_F(PreferencesFaultTest, AFileLockedAtStartIsNotTakenForCorrupt) {
  MakeOldFile(file());
  LockHolder other(file(), true);
  ASSERT_TRUE(other.locked());
  Log::Clear();
  PreferencesStore s;
  EXPECT_FALSE(s.Open(file()));
  EXPECT_EQ(Log::Count("Preferences: cannot open"), 1);
  EXPECT_EQ(Log::Count("moved aside"), 0);
  s.SetInt("Coins", 3);
  other.Release();
  // This save must first manage the open that failed above and then merge: "Rifle" comes from the
  // file, while the 3 set in memory wins over the file's 100.
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(s.GetString("Weapon"), "Rifle") << "the file's entries join the ones set meanwhile";
  EXPECT_EQ(s.GetInt("Coins"), 3);
  for (auto& e : std::filesystem::directory_iterator(file().parent_path()))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
}

}  // namespace
}  // namespace engine
