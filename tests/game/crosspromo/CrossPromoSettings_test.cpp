/*
 * Checks how the cross-promotion settings are read and judged, both from the shipped file through
 * LoadOnce and from JSON text handed straight to ApplyText. The settings are static members of
 * CrossPromoSettings, so the fixture resets them around each test and empties the log that the
 * assertions search. The refusal test first applies a good document, then feeds bad ones on top of
 * it and expects the good values to survive each of them.
 */
#include "game/crosspromo/CrossPromoSettings.h"

#include <gtest/gtest.h>

#include "engine/runtime/Log.h"

namespace promotest {
namespace {

using engine::Log;

class CrossPromoSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CrossPromoSettings::Reset();
    Log::Clear();
  }
  void TearDown() override { CrossPromoSettings::Reset(); }
};

const char* const kPinA = "sha256//3mbKP0Vd5uWdvDGnjvlNJrkvMGRtdCAgLOBnSEVuDwU=";
const char* const kPinB = "sha256//zL9xGG6y1WcaM7mVBLqrrLHdZ8Rzx9k5LIKmXKwOAU8=";

// The shipped file is taken whole and without a complaint.
TEST_F(CrossPromoSettingsTest, TheShippedFileLoadsCleanly) {
  CrossPromoSettings::LoadOnce();
  EXPECT_FALSE(Log::Contains("crosspromo.json")) << "no line about the shipped file";
  EXPECT_EQ(CrossPromoSettings::configFileUrl.rfind("https://", 0), 0u);
  EXPECT_FALSE(CrossPromoSettings::iconHosts.empty());
  EXPECT_EQ(CrossPromoSettings::publicKeyPins.size(), 2u) << "the current key and the next";
  EXPECT_EQ(CrossPromoSettings::PinnedKeys(), CrossPromoSettings::publicKeyPins[0] + ";" + CrossPromoSettings::publicKeyPins[1]);
}

// A file with one bad value is refused whole, naming the key; the values before it stay.
TEST_F(CrossPromoSettingsTest, ABadValueRefusesTheWholeFile) {
  // The baseline that the refused documents are compared with. Its two pins differ, so the check
  // on PinnedKeys also fixes their order and the semicolon between them.
  const std::string good = std::string("{\"configFileUrl\": \"https://promo.example.org/d.json\", \"iconHosts\": "
                                       "[\"cdn.example.org\"], \"publicKeyPins\": [\"") + kPinA + "\", \"" + kPinB + "\"]}";
  ASSERT_TRUE(CrossPromoSettings::ApplyText(good, "good"));
  EXPECT_EQ(CrossPromoSettings::PinnedKeys(), std::string(kPinA) + ";" + kPinB);
  // key is the setting the log has to name. The last document puts a well-formed pin before a
  // number given as the address: that pin must not be applied either, so accepting values one by
  // one as they are read would fail here.
  struct Case {
    std::string doc;
    const char* key;
  } cases[] = {
      {"{\"configFileUrl\": \"http://promo.example.org/d.json\"}", "configFileUrl"},
      {"{\"configFileUrl\": \"https://user@promo.example.org/d.json\"}", "configFileUrl"},
      {"{\"configFileUrl\": \"file:///etc/passwd\"}", "configFileUrl"},
      {"{\"iconHosts\": []}", "iconHosts"},
      {"{\"iconHosts\": [\"CDN.example.org\"]}", "iconHosts"},
      {"{\"iconHosts\": [\"cdn.example.org/x\"]}", "iconHosts"},
      {"{\"publicKeyPins\": [\"/etc/ssl/key.pem\"]}", "publicKeyPins"},
      {"{\"publicKeyPins\": [\"sha256//short=\"]}", "publicKeyPins"},
      {std::string("{\"publicKeyPins\": [\"") + kPinA + "\",\"" + kPinA + "\",\"" + kPinA + "\",\"" + kPinA + "\",\"" + kPinA +
           "\"]}",
       "publicKeyPins"},
      {"{\"iconHost\": [\"cdn.example.org\"]}", "iconHost"},
      {"{\"publicKeyPins\": [\"" + std::string(kPinB) + "\"], \"configFileUrl\": 3}", "configFileUrl"},
  };
  for (const Case& c : cases) {
    // Several cases name the same key, so a line left from an earlier case would satisfy the check
    // below.
    Log::Clear();
    EXPECT_FALSE(CrossPromoSettings::ApplyText(c.doc, "bad.json")) << c.doc;
    EXPECT_TRUE(Log::Contains("bad.json: setting \"" + std::string(c.key) + "\"")) << c.doc;
    EXPECT_EQ(CrossPromoSettings::configFileUrl, "https://promo.example.org/d.json") << c.doc;
    EXPECT_EQ(CrossPromoSettings::iconHosts, std::vector<std::string>{"cdn.example.org"}) << c.doc;
    EXPECT_EQ(CrossPromoSettings::PinnedKeys(), std::string(kPinA) + ";" + kPinB) << c.doc;
  }
  // Pins set from code past the checks never reach libcurl as a file path.
  CrossPromoSettings::publicKeyPins = {"/etc/ssl/key.pem"};
  EXPECT_EQ(CrossPromoSettings::PinnedKeys(), "");
}

}  // namespace
}  // namespace promotest
