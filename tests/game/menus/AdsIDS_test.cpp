/*
 * Checks how deployment settings are read from JSON text into the static fields of AdsIDS. A text
 * is taken as a whole or not at all: after a refusal the tests compare fields with their earlier
 * values and look in the log for the reason. Because settings and log are shared by the whole
 * process, both are cleared before each test and again between the cases of a loop.
 */
#include "game/services/AdsIDS.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace {

using engine::Log;

class AdsIDSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdsIDS::Reset();
    Log::Clear();
  }
  // Resets once more afterwards, so values applied by the last test do not leak into tests of
  // other suites in the same process.
  void TearDown() override { AdsIDS::Reset(); }
};

TEST_F(AdsIDSTest, OurDefaultsAreWebLinksAndKeepTheDebugKeysOff) {
  EXPECT_FALSE(AdsIDS::debugKeys);
  EXPECT_FALSE(AdsIDS::DebugKeysOn());
  // Uses the same link check that the refusals below rely on, so a default that failed it could
  // not be supplied by a file either.
  for (const std::string& url : {AdsIDS::rateUsURL, AdsIDS::moreGamesURL, AdsIDS::privacyPolicyURL})
    EXPECT_TRUE(AdsIDS::IsWebLink(url)) << url;
  EXPECT_FALSE(AdsIDS::rewardedAdID.empty());
}

TEST_F(AdsIDSTest, TheShippedFileLoadsCleanly) {
  AdsIDS::LoadOnce();
  // Complaints carry the file's name, so its absence from the log means that loading reported
  // nothing about it.
  EXPECT_FALSE(Log::Contains(AdsIDS::kFile)) << "no complaint about the shipped settings";
  EXPECT_FALSE(AdsIDS::DebugKeysOn());
}

TEST_F(AdsIDSTest, AFileOfGoodValuesIsTaken) {
  EXPECT_TRUE(AdsIDS::ApplyText(R"J({"rewardedAdID": "unit-7", "rateUsURL": "http://example.net/rate", "debugKeys": true,
                                     "videoAdTesting": true})J",
                                "deploy.json"));
  EXPECT_EQ(AdsIDS::rewardedAdID, "unit-7");
  EXPECT_EQ(AdsIDS::rateUsURL, "http://example.net/rate");
  EXPECT_TRUE(AdsIDS::videoAdTesting);
  EXPECT_FALSE(Log::Contains("deploy.json"));
#ifdef NDEBUG
  // The file did set debugKeys to true, but a build with NDEBUG keeps the keys off regardless;
  // only a debug build honours the setting.
  EXPECT_FALSE(AdsIDS::DebugKeysOn());
#else
  EXPECT_TRUE(AdsIDS::DebugKeysOn());
#endif
}

// One bad value refuses the whole file: each bad key is named with the file, and none of the
// file's values (good ones included) is taken.
TEST_F(AdsIDSTest, ABadValueRefusesTheWholeFileNamingEachBadKey) {
  // The entry is a raw JSON member spliced into the text; key and reason together form the message
  // expected in the log.
  struct Said {
    const char* entry;
    const char* key;
    const char* why;
  } said[] = {{R"J("videoAdTesting": "yes")J", "videoAdTesting", "must be true or false"},
              {R"J("bigBannerID": 12)J", "bigBannerID", "must be a string"},
              {R"J("privacyPolicyURL": "javascript:alert(1)")J", "privacyPolicyURL", "must be an http(s) link"},
              {R"J("moreGamesURL": "market://details?id=com.example.game")J", "moreGamesURL", "must be an http(s) link"},
              {R"J("bannerIDLeftTop": null)J", "bannerIDLeftTop", "must be a string"},
              {R"J("debugKeys": 1)J", "debugKeys", "must be true or false"},
              {R"J("colour": "red")J", "colour", "is not a deployment setting"}};
  for (const Said& s : said) {
    AdsIDS::Reset();
    Log::Clear();
    // Taken after the reset, so these are the defaults that must survive the refusal.
    const std::string before = AdsIDS::rewardedAdID, rate = AdsIDS::rateUsURL;
    // The good values stand ahead of the bad one, so a reader that assigned fields as it went
    // along would be caught. The opening part ends in a comma, and the entry and closing brace
    // complete the object.
    const std::string text = std::string(R"J({"rewardedAdID": "unit-7", "rateUsURL": "http://example.net/rate", )J") +
                             s.entry + "}";
    EXPECT_FALSE(AdsIDS::ApplyText(text, "deploy.json")) << text;
    EXPECT_EQ(AdsIDS::rewardedAdID, before) << text;
    EXPECT_EQ(AdsIDS::rateUsURL, rate) << text;
    EXPECT_FALSE(AdsIDS::videoAdTesting);
    EXPECT_FALSE(AdsIDS::DebugKeysOn());
    // Exactly one line: the two good settings must not be complained about.
    EXPECT_EQ(Log::Count("deploy.json: "), 1) << text;
    EXPECT_TRUE(Log::Contains(std::string("deploy.json: setting \"") + s.key + "\" " + s.why)) << s.key;
  }
  Log::Clear();
  EXPECT_FALSE(AdsIDS::ApplyText(R"({"bigBannerID": 12, "colour": "red"})", "deploy.json"));
  EXPECT_EQ(Log::Count("deploy.json: setting"), 2) << "every bad key is named";
}

TEST_F(AdsIDSTest, ADocumentThatIsNotAnObjectChangesNothing) {
  const std::string unit = AdsIDS::rewardedAdID;
  // Covers broken syntax, valid JSON of the wrong kind, a number too large for a double, and
  // 200000 nested arrays against a limit of 256 levels. The overflow case also holds a good
  // rewardedAdID, which must not be taken.
  const std::pair<std::string, const char*> cases[] = {
      {"{ broken", "deploy.json: not a JSON document"},
      {"[1, 2]", "deploy.json: expected one JSON object"},
      {"\"rewardedAdID\"", "deploy.json: expected one JSON object"},
      {R"({"rewardedAdID": "x", "videoAdTesting": 1e400})", "deploy.json: not a JSON document (number overflow parsing '1e400'"},
      {"{\"rewardedAdID\": " + std::string(200000, '[') + std::string(200000, ']') + "}", "deploy.json: nested deeper than 256 levels"},
  };
  for (const auto& [text, error] : cases) {
    Log::Clear();
    EXPECT_FALSE(AdsIDS::ApplyText(text, "deploy.json")) << error;
    EXPECT_TRUE(Log::Contains(error)) << error;
    EXPECT_EQ(AdsIDS::rewardedAdID, unit);
  }
}

}  // namespace
