/*
 * Tests the normal behaviour of PreferencesStore: typed values held in memory, loaded by Open and
 * written by Save or on closing. Most tests write through one store and then open a second one on
 * the same file, so that what they check has passed through the disk. Two go further: one counts
 * file operations through FaultVfs, and one plants malformed rows with plain SQLite calls.
 */
#include "engine/prefs/PreferencesStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "../io/IoTestSupport.h"
#include "FaultVfs.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

class PreferencesStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  std::filesystem::path file() const { return dir / "preferences.db"; }
  testutil::TempFolder dir;
};

// Comparing bits tells -0.0f (0x80000000) from 0.0f (0), which == treats as equal.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

TEST_F(PreferencesStoreTest, ValuesSurviveReopeningExactly) {
  const float floats[] = {0.1f,
                          -0.0f,
                          30.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  const int ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  // The explicit length 10 keeps the text after the NUL byte; built from the bare literal, the
  // string would end at "nul". The 12 for the key below does the same.
  const std::string strings[] = {"", "All", "caf\xc3\xa9 \xe2\x9c\x93", std::string("nul\0inside", 10),
                                 std::string(100000, 'j')};
  {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file()));
    for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    store.SetInt(std::string("key\0with nul", 12), 7);
    ASSERT_TRUE(store.Save());
  }
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file()));
  for (size_t i = 0; i < std::size(floats); ++i) {
    // The defaults here and below (123, 99 and "x") differ from every stored value, so a lost
    // entry cannot pass as a read one. With "" as the default, a missing empty string would go
    // unnoticed.
    float back = store.GetFloat("f" + std::to_string(i), 123.0f);
    // NaN compares unequal even to itself, and its bits are not required to survive, only its
    // being NaN.
    if (std::isnan(floats[i]))
      EXPECT_TRUE(std::isnan(back));
    else
      EXPECT_EQ(Bits(back), Bits(floats[i])) << "float " << floats[i];
  }
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 99), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(store.GetString("s" + std::to_string(i), "x"), strings[i]);
  EXPECT_EQ(store.GetInt(std::string("key\0with nul", 12)), 7);
  EXPECT_FALSE(store.HasKey("key")) << "a key is all of its bytes";
  EXPECT_TRUE(Log::Texts().empty());
}

TEST_F(PreferencesStoreTest, EachKeyHasOneKindAndOtherKindsReadTheDefault) {
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file()));
  store.SetInt("Coins", 50);
  store.SetFloat("TouchS", 30.0f);
  store.SetString("Weapon", "Rifle");
  struct Case {
    const char* key;
    int intRead;
    float floatRead;
    const char* stringRead;
  };
  // Each row reads one key as all three kinds. Only the kind it was written with gives the value;
  // the other two give the caller's default, although HasKey is true for the key whatever its
  // kind.
  const Case cases[] = {
      {"Coins", 50, -1.0f, "def"},
      {"TouchS", -1, 30.0f, "def"},
      {"Weapon", -1, -1.0f, "Rifle"},
      {"Missing", -1, -1.0f, "def"},
      {"coins", -1, -1.0f, "def"},  // keys are case-sensitive
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store.GetInt(c.key, -1), c.intRead) << c.key;
    EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.floatRead) << c.key;
    EXPECT_EQ(store.GetString(c.key, "def"), c.stringRead) << c.key;
    EXPECT_EQ(store.HasKey(c.key), std::string(c.key) != "Missing" && std::string(c.key) != "coins") << c.key;
  }
  EXPECT_EQ(store.GetInt("Missing"), 0);
  EXPECT_EQ(store.GetFloat("Missing"), 0.0f);
  EXPECT_EQ(store.GetString("Missing"), "");

  // Writing another kind replaces the value, also on disk.
  store.SetString("Coins", "many");
  EXPECT_EQ(store.GetInt("Coins", -1), -1);
  ASSERT_TRUE(store.Save());
  store.Close();
  PreferencesStore again;
  ASSERT_TRUE(again.Open(file()));
  EXPECT_EQ(again.GetString("Coins"), "many");
  EXPECT_EQ(again.GetInt("Coins", -1), -1);
  // Still the three keys Coins, TouchS and Weapon: the string took the place of the int instead of
  // adding a second entry for the same key.
  EXPECT_EQ(again.size(), 3u);
}

TEST_F(PreferencesStoreTest, WritesAreVisibleAtOnceButReachTheFileOnlyOnSave) {
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file()));
  store.SetInt("Coins", 10);
  EXPECT_EQ(store.GetInt("Coins"), 10);
  {
    PreferencesStore reader;
    ASSERT_TRUE(reader.Open(file()));
    EXPECT_FALSE(reader.HasKey("Coins")) << "nothing is written before Save";
  }
  ASSERT_TRUE(store.Save());
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file()));
  EXPECT_EQ(reader.GetInt("Coins"), 10);
}

TEST_F(PreferencesStoreTest, SaveWritesOnlyWhatChanged) {
  PreferencesStore store;
  PreferencesStore::Options counted;
  counted.vfs = testutil::FaultVfs::Name();
  ASSERT_TRUE(store.Open(file(), counted));
  for (int i = 0; i < 50; ++i) store.SetInt("Weapon" + std::to_string(i), i);
  EXPECT_EQ(store.pendingChanges(), 50u);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.pendingChanges(), 0u);

  // Clears the operations of the first save, so that the count checked below covers only the two
  // saves that have nothing to write.
  testutil::FaultVfs::Reset();
  EXPECT_TRUE(store.Save());
  store.SetInt("Weapon3", 3);  // the same value again
  EXPECT_EQ(store.pendingChanges(), 0u);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(testutil::FaultVfs::Count(), 0) << "a save with nothing changed touches no file";

  store.SetInt("Weapon3", 4);
  store.DeleteKey("Weapon4");
  store.DeleteKey("NeverThere");
  // Weapon3 went from 3 to 4 and Weapon4 was removed. Deleting a key that does not exist leaves
  // nothing to save, so it is not counted.
  EXPECT_EQ(store.pendingChanges(), 2u);
  ASSERT_TRUE(store.Save());
  store.Close();
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file()));
  EXPECT_EQ(reader.GetInt("Weapon3"), 4);
  EXPECT_FALSE(reader.HasKey("Weapon4"));
  // 50 keys were written and one was deleted.
  EXPECT_EQ(reader.size(), 49u);
}

TEST_F(PreferencesStoreTest, DeleteAllEmptiesTheFileAtTheNextSave) {
  {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file()));
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    ASSERT_TRUE(store.Save());
    // The clearing and the new key go out in one save, so the clearing has to take effect before
    // "C" is written; the other way round, "C" would be lost.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("A"));
    store.SetString("C", "kept");
    ASSERT_TRUE(store.Save());
  }
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file()));
  EXPECT_EQ(reader.size(), 1u);
  EXPECT_EQ(reader.GetString("C"), "kept");
}

TEST_F(PreferencesStoreTest, EntriesWeNeverWriteReadAsAbsentWithOneLine) {
  {
    PreferencesStore s;
    ASSERT_TRUE(s.Open(file()));
    // Never saved explicitly: closing at the end of the block writes it and leaves a file with the
    // prefs table for the raw inserts below.
    s.SetInt("Coins", 10);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // The columns are key, kind and value. The first four rows have an int above 2147483647, a
  // number too large for a float, a blob in place of text and an unknown kind. The other five have
  // a harmless value but a bad kind: cut to 32 bits, 1099511627776 (2^40) becomes 0 and 4294967297
  // (2^32 + 1) becomes 1, so a narrow read would accept them as an int and a float.
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES('Huge', 0, 9999999999);"
               "INSERT INTO prefs VALUES('FarFloat', 1, 1e300);"
               "INSERT INTO prefs VALUES('WrongType', 2, x'00ff');"
               "INSERT INTO prefs VALUES('UnknownKind', 9, 1);"
               // Kinds that an int read of the column would turn into 0 (int) or cut to 0.
               "INSERT INTO prefs VALUES('TextKind', 'abc', 5);"
               "INSERT INTO prefs VALUES('HugeKind', 1099511627776, 5);"
               "INSERT INTO prefs VALUES('HugeFloatKind', 4294967297, 5);"
               "INSERT INTO prefs VALUES('FractionKind', 0.5, 5);"
               "INSERT INTO prefs VALUES('NegativeKind', -4294967296, 5);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  Log::Clear();
  PreferencesStore s;
  ASSERT_TRUE(s.Open(file()));
  EXPECT_EQ(s.GetInt("Coins"), 10);
  for (const char* key : {"Huge", "FarFloat", "WrongType", "UnknownKind", "TextKind", "HugeKind", "HugeFloatKind",
                          "FractionKind", "NegativeKind"})
    EXPECT_FALSE(s.HasKey(key)) << key;
  // All nine rows share one summary line, and the good entry beside them still loads.
  EXPECT_EQ(Log::Count("skipped 9 malformed entries"), 1);
  EXPECT_EQ(Log::Texts().size(), 1u);
}

TEST_F(PreferencesStoreTest, ClosingSavesWhatIsPending) {
  {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file()));
    store.SetInt("Coins", 5);
  }
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file()));
  EXPECT_EQ(reader.GetInt("Coins"), 5);
}

}  // namespace
}  // namespace engine
