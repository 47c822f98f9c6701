/*
 * Drives AppData, the static file store that works inside one root folder, through its name check,
 * reads, writes, deletes and choice of root. The fixture points the shared root at a fresh
 * temporary folder and clears the log, so file counts and log counts start from a known state. The
 * failure tests bring about a real fault, such as a file size limit, a plain file in the way or a
 * read-only folder, and then look at the result, the log and the content left on disk.
 */
#include "engine/io/AppData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "IoTestSupport.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

class AppDataTest : public ::testing::Test {
 protected:
  // The "data" folder is only named here, not made, so the first write of a test also has to
  // create it. Keeping it one level below the temporary folder leaves room for files that lie
  // outside the root.
  void SetUp() override {
    AppData::SetRoot(dir.path() / "data");
    Log::Clear();
  }
  // The root is static and outlives the fixture, so it goes back to the default before dir is
  // removed.
  void TearDown() override { AppData::SetRoot({}); }
  // The iterator throws when p does not exist, so the folder has to be made before it is counted.
  size_t FilesUnder(const std::filesystem::path& p) {
    size_t n = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(p)) n += e.is_regular_file() ? 1 : 0;
    return n;
  }
  testutil::TempFolder dir;
};

// Length is tested on both sides of the limit: 255 characters pass and 256 do not. Two dots are
// refused even in the middle of a name, as in "a..b". The explicit length 8 keeps the null
// character inside its string; without it the name would be just "nul".
TEST(AppDataNames, OnlyPlainNamesInsideTheFolderAreSafe) {
  struct Case {
    std::string name;
    bool safe;
  };
  const Case cases[] = {
      {"MoreAppsPellam.json", true},
      {"OldMoreAppIcon_0.png", true},
      {"Pellam_MoreAppsNativeAds.json", true},
      {"a b-c.txt", true},
      {std::string(255, 'x'), true},
      {"", false},
      {std::string(256, 'x'), false},
      {"..", false},
      {"../prefs.db", false},
      {"a..b", false},
      {"sub/file", false},
      {"/etc/passwd", false},
      {"sub\\file", false},
      {".hidden", false},
      {" leading", false},
      {"new\nline", false},
      {std::string("nul\0byte", 8), false},
      {"colon:name", false},
      {"caf\xc3\xa9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AppData::IsSafeName(c.name), c.safe) << "name: " << c.name;
}

TEST_F(AppDataTest, WritesReadBackExactlyAndOverwrite) {
  // The length 5 is needed because a plain C string would end at the null and hold only "a".
  const std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(AppData::WriteText("slot.json", binary));
  std::string text;
  ASSERT_TRUE(AppData::ReadText("slot.json", text));
  EXPECT_EQ(text, binary);

  const std::vector<uint8_t> bytes = {1, 2, 3, 0, 255};
  ASSERT_TRUE(AppData::WriteBytes("slot.json", bytes));
  std::vector<uint8_t> back;
  ASSERT_TRUE(AppData::ReadBytes("slot.json", back));
  EXPECT_EQ(back, bytes);
  // Counting from the parent of the root also catches a temporary file left beside the data
  // folder.
  EXPECT_EQ(FilesUnder(dir.path()), 1u) << "no temporary file is left behind";

  ASSERT_TRUE(AppData::WriteText("empty.txt", ""));
  // text still holds the five bytes read earlier, so an empty result shows that the read replaced
  // them.
  ASSERT_TRUE(AppData::ReadText("empty.txt", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(Log::Contains("AppData"));
}

TEST_F(AppDataTest, ExistsAndDelete) {
  EXPECT_FALSE(AppData::Exists("icon.png"));
  // The old value proves that a failed read clears its output.
  std::string text = "stale";
  FileResult missing = AppData::ReadText("icon.png", text);
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.notFound);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(Log::Contains("AppData")) << "a missing file is the first-run case, not a fault";

  ASSERT_TRUE(AppData::WriteText("icon.png", "x"));
  EXPECT_TRUE(AppData::Exists("icon.png"));
  EXPECT_TRUE(AppData::Delete("icon.png"));
  EXPECT_FALSE(AppData::Exists("icon.png"));
  EXPECT_TRUE(AppData::Delete("icon.png")) << "deleting what is not there succeeds";

  std::filesystem::create_directories(AppData::Root() / "folder");
  EXPECT_FALSE(AppData::Exists("folder")) << "a folder is not a file";
}

TEST_F(AppDataTest, UnsafeNamesAreRefusedWithOneLineAndTouchNothing) {
  std::filesystem::create_directories(AppData::Root());
  std::ofstream(dir.path() / "outside.txt") << "keep";
  // The first name leads from the root to the real outside.txt, so a write or delete that got
  // through would show in the check for "keep".
  const std::string names[] = {"../outside.txt", "/tmp/evil", ".secret"};
  for (const auto& name : names) {
    Log::Clear();
    FileResult w = AppData::WriteText(name, "overwritten");
    EXPECT_FALSE(w.ok) << name;
    // Counted straight after the write, before the delete and the read are tried with the same
    // name.
    EXPECT_EQ(Log::Count("refused file name"), 1) << name;
    EXPECT_FALSE(AppData::Delete(name).ok);
    std::string text;
    EXPECT_FALSE(AppData::ReadText(name, text).ok);
    EXPECT_FALSE(AppData::Exists(name));
  }
  std::string kept;
  std::getline(std::ifstream(dir.path() / "outside.txt"), kept);
  EXPECT_EQ(kept, "keep");
  EXPECT_EQ(FilesUnder(AppData::Root()), 0u);
}

TEST_F(AppDataTest, ReadsOverTheCapAreRefused) {
  ASSERT_TRUE(AppData::WriteText("big.json", std::string(1000, 'x')));
  std::string text;
  // The cap is inclusive: 1000 bytes fail against 999 and pass against 1000.
  FileResult r = AppData::ReadText("big.json", text, 999);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("999-byte cap"), std::string::npos) << r.error;
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(Log::Count("AppData:"), 1);
  EXPECT_TRUE(AppData::ReadText("big.json", text, 1000).ok);
}

TEST_F(AppDataTest, AFailedWriteKeepsTheOldContentAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(AppData::WriteText("cache.json", "old"));
  {
    testutil::FileSizeLimit limit(4096);  // the disk is full past 4 KiB
    // 100000 bytes run past the 4096 limit, so the fault comes part-way through the data. The old
    // text survives only if the target is not emptied before the new content is complete.
    FileResult r = AppData::WriteText("cache.json", std::string(100000, 'n'));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_EQ(Log::Count("keeps its previous content"), 1);
  std::string text;
  ASSERT_TRUE(AppData::ReadText("cache.json", text));
  EXPECT_EQ(text, "old");
  EXPECT_EQ(FilesUnder(dir.path()), 1u);
}

TEST_F(AppDataTest, AFolderThatCannotBeMadeFailsEachCallWithOneLine) {
  std::ofstream(dir.path() / "plainfile") << "x";
  AppData::SetRoot(dir.path() / "plainfile" / "data");
  EXPECT_FALSE(AppData::EnsureRoot());
  EXPECT_FALSE(AppData::WriteText("a.txt", "x").ok);
  // One line comes from EnsureRoot and one from WriteText; the read follows after the count.
  EXPECT_EQ(Log::Count("AppData:"), 2);
  std::string text;
  EXPECT_FALSE(AppData::ReadText("a.txt", text).ok);
}

TEST_F(AppDataTest, AReadOnlyFolderRefusesWritesAndKeepsTheOldFile) {
  ASSERT_TRUE(AppData::WriteText("cache.json", "old"));
  // Without the write right no new entry can be made in the folder, while existing files stay
  // readable.
  std::filesystem::permissions(AppData::Root(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  FileResult r;
  bool enforced = testutil::RunWithPermissionsEnforced(dir.path(), [&] { r = AppData::WriteText("cache.json", "new"); });
  std::filesystem::permissions(AppData::Root(), std::filesystem::perms::owner_all);
  // When not enforced, the lambda did not run and r holds no result to check.
  if (!enforced) GTEST_SKIP() << "file permissions are not enforced for this user here";
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Permission denied"), std::string::npos) << r.error;
  std::string text;
  ASSERT_TRUE(AppData::ReadText("cache.json", text));
  EXPECT_EQ(text, "old");
}

TEST(AppDataRoot, DefaultsToThePerUserFolderAndAcceptsTheCommandLineFolder) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the text getenv returned. Later oldXdg is only compared
  // with null, to tell an unset variable from an empty one.
  std::string savedXdg = oldXdg ? oldXdg : "";
  AppData::SetRoot({});
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(AppData::Root(), std::filesystem::path("/xdg/data/shooter"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the XDG rules ignore relative paths
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') {
    EXPECT_EQ(AppData::Root(), std::filesystem::path(home) / ".local/share/shooter");
  }

  AppData::SetRoot("some/../data-dir");
  EXPECT_TRUE(AppData::Root().is_absolute());
  EXPECT_EQ(AppData::Root().filename(), "data-dir");
  AppData::SetRoot({});
  if (oldXdg)
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
