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
  void TearDown() override { AdsIDS::Reset(); }
};

TEST_F(AdsIDSTest, OurDefaultsAreWebLinksAndKeepTheDebugKeysOff) {
  EXPECT_FALSE(AdsIDS::debugKeys);
  EXPECT_FALSE(AdsIDS::DebugKeysOn());
  for (const std::string& url : {AdsIDS::rateUsURL, AdsIDS::moreGamesURL, AdsIDS::privacyPolicyURL})
    EXPECT_TRUE(AdsIDS::IsWebLink(url)) << url;
  EXPECT_FALSE(AdsIDS::rewardedAdID.empty());
}

TEST_F(AdsIDSTest, TheShippedFileLoadsCleanly) {
  AdsIDS::LoadOnce();
  EXPECT_FALSE(Log::Contains(AdsIDS::kFile)) << "no complaint about the shipped settings";
  EXPECT_FALSE(AdsIDS::DebugKeysOn());
}

TEST_F(AdsIDSTest, GoodValuesAreTakenAndBadOnesRefusedByNameKeepingTheEarlierValue) {
  const std::string before = AdsIDS::privacyPolicyURL;
  const bool ok = AdsIDS::ApplyText(R"J({
      "rewardedAdID": "unit-7", "rateUsURL": "http://example.net/rate", "debugKeys": true,
      "videoAdTesting": "yes", "bigBannerID": 12, "privacyPolicyURL": "javascript:alert(1)",
      "moreGamesURL": "market://details?id=com.example.game", "bannerIDLeftTop": null, "colour": "red"})J",
                                    "deploy.json");
  EXPECT_FALSE(ok);
  EXPECT_EQ(AdsIDS::rewardedAdID, "unit-7");
  EXPECT_EQ(AdsIDS::rateUsURL, "http://example.net/rate");
  EXPECT_EQ(AdsIDS::privacyPolicyURL, before);
  EXPECT_TRUE(AdsIDS::IsWebLink(AdsIDS::moreGamesURL));
  EXPECT_FALSE(AdsIDS::videoAdTesting);
  struct Said {
    const char* key;
    const char* why;
  } said[] = {{"videoAdTesting", "must be true or false"}, {"bigBannerID", "must be a string"},
              {"privacyPolicyURL", "must be an http(s) link"}, {"moreGamesURL", "must be an http(s) link"},
              {"bannerIDLeftTop", "must be a string"}, {"colour", "is not a deployment setting"}};
  for (const Said& s : said) {
    EXPECT_TRUE(Log::Contains(std::string("deploy.json: setting \"") + s.key + "\" " + s.why)) << s.key;
  }
#ifdef NDEBUG
  EXPECT_FALSE(AdsIDS::DebugKeysOn());
#else
  EXPECT_TRUE(AdsIDS::DebugKeysOn());
#endif
}

TEST_F(AdsIDSTest, ADocumentThatIsNotAnObjectChangesNothing) {
  const std::string unit = AdsIDS::rewardedAdID;
  for (const char* text : {"{ broken", "[1, 2]", "\"rewardedAdID\""}) {
    Log::Clear();
    EXPECT_FALSE(AdsIDS::ApplyText(text, "deploy.json")) << text;
    EXPECT_TRUE(Log::Contains("deploy.json: ")) << text;
    EXPECT_EQ(AdsIDS::rewardedAdID, unit);
  }
}

}  // namespace
