#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"

namespace kittest {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using engine::QualitySettings;
using engine::ShadowQuality;

const std::string kOptions = "Canvas/Panels/OptionsPanel/";

class OptionsMenuTest : public KitTest {
 protected:
  void OpenOptions() {
    Load("Main Menu");
    Run(1.1f);
    Click("Canvas/OptionsButton");
    Run(0.4f);  // the panel slides in
  }
  // The label on the setting's button after each click on it.
  std::vector<std::string> Cycle(const std::string& button, const std::string& label, int clicks) {
    std::vector<std::string> out;
    for (int i = 0; i < clicks; ++i) {
      Click(kOptions + button);
      out.push_back(TextOf(kOptions + button + "/" + label));
    }
    return out;
  }
};

// What the options read from the store: a value the platform accepts is applied and labelled
// (the labels of the read, in capitals for the texture, as they were); any other is not applied,
// the default is, with a log line naming the key, and the stored value stays.
TEST_F(OptionsMenuTest, StoredValuesApplyOnlyWhenThePlatformAcceptsThem) {
  struct Case {
    const char* key;
    int stored;                  // ints
    const char* storedText;      // strings (shadows), else null
    const char* button;
    const char* label;
    const char* shown;
    bool refused;
  };
  const Case cases[] = {
      {"KFPS_masterTextureLimit", 2, nullptr, "TextureQualityButton", "TextureQualityValue", "MEDIUM", false},
      {"KFPS_masterTextureLimit", 7, nullptr, "TextureQualityButton", "TextureQualityValue", "ULTRA", true},
      {"KFPS_masterTextureLimit", -1, nullptr, "TextureQualityButton", "TextureQualityValue", "ULTRA", true},
      {"KFPS_antiAliasing", 4, nullptr, "AntiAliasingButton", "AntiAliasingValue", "4X", false},
      {"KFPS_antiAliasing", 3, nullptr, "AntiAliasingButton", "AntiAliasingValue", "Disabled", true},
      {"KFPS_Shadows", 0, "HardOnly", "ShadowsButton", "ShadowsValue", "Hard", false},
      {"KFPS_Shadows", 0, "Disable", "ShadowsButton", "ShadowsValue", "Disable", false},
      {"KFPS_Shadows", 0, "Soft", "ShadowsButton", "ShadowsValue", "Hard & Soft", true},
      {"KFPS_VSync", 1, nullptr, "VSyncButton", "VSyncValue", "Enabled", false},
      {"KFPS_VSync", 2, nullptr, "VSyncButton", "VSyncValue", "Disabled", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + (c.storedText ? c.storedText : std::to_string(c.stored)));
    PlayerPrefs::DeleteAll();
    Log::Clear();
    if (c.storedText) PlayerPrefs::SetString(c.key, c.storedText);
    else PlayerPrefs::SetInt(c.key, c.stored);
    Load("Main Menu");
    EXPECT_EQ(TextOf(kOptions + c.button + "/" + c.label), c.shown);
    EXPECT_EQ(Log::Contains(std::string("stored ") + c.key), c.refused);
    if (c.storedText) EXPECT_EQ(PlayerPrefs::GetString(c.key), c.storedText);
    else EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.stored);
  }
  // And what the platform got, for one accepted and one refused value of each.
  const auto applied = [&](const char* key, int stored) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(key, stored);
    Load("Main Menu");
  };
  applied("KFPS_masterTextureLimit", 2);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 2);
  applied("KFPS_masterTextureLimit", 7);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 0);
  applied("KFPS_antiAliasing", 8);
  EXPECT_EQ(QualitySettings::antiAliasing(), 8);
  applied("KFPS_antiAliasing", 3);
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);
  applied("KFPS_VSync", 1);
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);
  applied("KFPS_VSync", 4);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetString("KFPS_Shadows", "Disable");
  Load("Main Menu");
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
}

// A stored resolution the screen supports is applied; any other leaves the screen as it is.
TEST_F(OptionsMenuTest, StoredResolutionMustBeSupported) {
  PlayerPrefs::SetInt("KFPS_Width", 640);
  PlayerPrefs::SetInt("KFPS_Height", 480);
  Load("Main Menu");
  EXPECT_EQ(TextOf(kOptions + "ResolutionButton/ResolutionValue"), "640 X 480");
  EXPECT_EQ(engine::Screen::width(), 640);

  engine::Screen::SetResolution(1280, 720, false);
  PlayerPrefs::SetInt("KFPS_Width", 333);
  PlayerPrefs::SetInt("KFPS_Height", 222);
  Load("Main Menu");
  EXPECT_EQ(TextOf(kOptions + "ResolutionButton/ResolutionValue"), "1280 X 720");
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_TRUE(Log::Contains("stored KFPS_Width x KFPS_Height 333 X 222"));
  EXPECT_EQ(PlayerPrefs::GetInt("KFPS_Width"), 333);
}

// The buttons step each setting round, store it and apply it; the change labels are written
// differently from the read ones ("High" against "HIGH", "Disabled" against "Disable").
TEST_F(OptionsMenuTest, ButtonsCycleEachSetting) {
  OpenOptions();
  EXPECT_EQ(Cycle("TextureQualityButton", "TextureQualityValue", 4),
            (std::vector<std::string>{"High", "Medium", "Low", "Ultra"}));
  EXPECT_EQ(PlayerPrefs::GetInt("KFPS_masterTextureLimit", -1), 0);
  EXPECT_EQ(Cycle("ShadowsButton", "ShadowsValue", 3), (std::vector<std::string>{"Disabled", "Hard", "Hard & Soft"}));
  EXPECT_EQ(PlayerPrefs::GetString("KFPS_Shadows"), "All");
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_EQ(Cycle("AntiAliasingButton", "AntiAliasingValue", 4), (std::vector<std::string>{"2X", "4X", "8X", "Disabled"}));
  EXPECT_EQ(Cycle("VSyncButton", "VSyncValue", 2), (std::vector<std::string>{"Enabled", "Disabled"}));
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);

  // A refused stored value steps on from the default that applies.
  PlayerPrefs::SetInt("KFPS_antiAliasing", 3);
  EXPECT_EQ(Cycle("AntiAliasingButton", "AntiAliasingValue", 1), (std::vector<std::string>{"2X"}));
  EXPECT_EQ(PlayerPrefs::GetInt("KFPS_antiAliasing"), 2);
}

// The resolution button walks the distinct supported resolutions round; only APPLY changes the
// screen and keeps the choice.
TEST_F(OptionsMenuTest, ResolutionIsKeptOnlyOnApply) {
  OpenOptions();
  const std::string value = kOptions + "ResolutionButton/ResolutionValue";
  EXPECT_EQ(TextOf(value), "1280 X 720");
  Click(kOptions + "ResolutionButton");
  EXPECT_EQ(TextOf(value), "1920 X 1080");
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_FALSE(PlayerPrefs::HasKey("KFPS_Width"));
  Click(kOptions + "ResolutionButton");
  EXPECT_EQ(TextOf(value), "640 X 480");
  Click(kOptions + "ApplyResolutionButton");
  EXPECT_EQ(engine::Screen::width(), 640);
  EXPECT_EQ(PlayerPrefs::GetInt("KFPS_Width"), 640);
  EXPECT_EQ(PlayerPrefs::GetInt("KFPS_Height"), 480);
}

}  // namespace
}  // namespace kittest
