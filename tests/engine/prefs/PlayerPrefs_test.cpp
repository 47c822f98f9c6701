/*
 * Checks the static PlayerPrefs calls against a Runtime and against the file on disk. The fixture
 * first points the application data root at a temporary folder, so a Runtime built in a test body
 * keeps its store there. PlayerPrefs sees a set value at once, while OnDisk opens a second store
 * on the same file to see what has really been saved.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "../io/IoTestSupport.h"
#include "engine/io/AppData.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppData::SetRoot(dir.path());
    Log::Clear();
  }
  // Runtimes are locals of the test bodies, so they are destroyed, along with whatever they still
  // write, before the root is cleared.
  void TearDown() override { AppData::SetRoot({}); }
  // What another process would read from the file right now.
  int OnDisk(const std::string& key) {
    PreferencesStore reader;
    reader.Open(AppData::Root() / PreferencesSystem::kFileName);
    return reader.GetInt(key, -1);
  }
  testutil::TempFolder dir;
};

TEST_F(PlayerPrefsTest, TheRuntimeStoreLivesInTheDataFolderAndSavesOnPauseAndQuit) {
  Runtime rt;
  PlayerPrefs::SetInt("Coins", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 3);
  EXPECT_EQ(OnDisk("Coins"), -1);

  rt.SendApplicationPause(true);
  EXPECT_EQ(OnDisk("Coins"), 3) << "going to the background saves";

  PlayerPrefs::SetInt("Coins", 4);
  rt.SendApplicationPause(false);
  rt.RunFrames(3);
  EXPECT_EQ(OnDisk("Coins"), 3) << "coming back and running frames do not";

  rt.SendApplicationQuit();
  EXPECT_EQ(OnDisk("Coins"), 4);

  PlayerPrefs::SetInt("Coins", 5);
  PlayerPrefs::Save();
  EXPECT_EQ(OnDisk("Coins"), 5);
  EXPECT_TRUE(Log::Texts().empty());
}

TEST_F(PlayerPrefsTest, ValuesOutliveTheRuntimeAndComeBackInTheNextRun) {
  {
    Runtime rt;
    PlayerPrefs::SetString("LastSavedKey", "Slot2");
    PlayerPrefs::SetFloat("TouchS", 14.5f);
    PlayerPrefs::SetInt("Weapon1", 1);
    PlayerPrefs::DeleteKey("Weapon1");
  }
  // Nothing above called Save, so the values can only come from what the first Runtime wrote as it
  // was destroyed at the end of the block.
  Runtime rt;
  EXPECT_EQ(PlayerPrefs::GetString("LastSavedKey"), "Slot2");
  EXPECT_EQ(PlayerPrefs::GetFloat("TouchS", 30.0f), 14.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("Weapon1"));
  EXPECT_EQ(PlayerPrefs::GetInt("SoundFXTick", 1), 1) << "first-run defaults come from the caller";
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("LastSavedKey"));
}

TEST_F(PlayerPrefsTest, WithoutARuntimeReadsGiveTheDefaultAndSayWhy) {
  ASSERT_EQ(Runtime::Current(), nullptr);
  PlayerPrefs::SetInt("Coins", 9);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 7), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  // One line each from SetInt, GetInt and HasKey.
  EXPECT_EQ(Log::Count("called without an engine runtime"), 3);
}

}  // namespace
}  // namespace engine
