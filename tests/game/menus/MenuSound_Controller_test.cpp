#include "game/menus/MenuSound_Controller.h"

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"

namespace menutest {
namespace {

using engine::PlayerPrefs;

float MusicVolume() { return MenuTest::Get("Music").GetComponent<engine::AudioSource>()->volume(); }
bool FxTick() { return MenuTest::Get("Canvas/SoundFXToggle/Box/Tick").activeSelf(); }
bool MusicTick() { return MenuTest::Get("Canvas/MusicToggle/Box/Tick").activeSelf(); }

// The two switches, pressed like a player does, are saved at once and come back on the next
// start of the menu; the music volume follows at once.
TEST_F(MenuTest, SoundSwitchesPersistAcrossARestartAndSetTheMusicVolume) {
  LoadMenu();
  EXPECT_TRUE(FxTick());
  EXPECT_TRUE(MusicTick());
  EXPECT_EQ(MusicVolume(), 1.0f);

  Click("Canvas/MusicToggle");
  EXPECT_EQ(PlayerPrefs::GetInt("BGTick", 1), 0);
  EXPECT_FALSE(MusicTick());
  EXPECT_EQ(MusicVolume(), 0.0f);
  Click("Canvas/SoundFXToggle");
  EXPECT_EQ(PlayerPrefs::GetInt("SoundFXTick", 1), 0);
  EXPECT_FALSE(FxTick());

  // A new process over the same data folder: the store was flushed by the switches.
  rt.reset();
  rt = std::make_unique<engine::Runtime>();
  LoadMenu();
  EXPECT_FALSE(FxTick());
  EXPECT_FALSE(MusicTick());
  EXPECT_EQ(MusicVolume(), 0.0f);

  Tap("Canvas/MusicToggle");
  EXPECT_TRUE(MusicTick());
  EXPECT_EQ(MusicVolume(), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("BGTick", 1), 1);
}

// Readers test exactly 0 or 1: a stored 5 shows neither tick and a switch leaves it alone.
TEST_F(MenuTest, ASwitchLeavesAValueOtherThanZeroOrOne) {
  PlayerPrefs::SetInt("SoundFXTick", 5);
  PlayerPrefs::SetInt("BGTick", 5);
  LoadMenu();
  EXPECT_FALSE(FxTick());
  EXPECT_FALSE(MusicTick());
  EXPECT_EQ(MusicVolume(), 0.0f);
  Click("Canvas/SoundFXToggle");
  Click("Canvas/MusicToggle");
  EXPECT_EQ(PlayerPrefs::GetInt("SoundFXTick"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("BGTick"), 5);
}

// The menu's loop plays from the start; a button's click sounds on the effects source while
// effects are on, and not once they are switched off (the switch's own click included).
TEST_F(MenuTest, MusicLoopsAndButtonClicksFollowTheEffectsSwitch) {
  LoadMenu();
  auto* music = Get("Music").GetComponent<engine::AudioSource>();
  ASSERT_TRUE(music->clip);
  EXPECT_EQ(music->clip->path, "sounds/music_menu.wav");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  auto* fx = Get("MenuSound").GetComponent<engine::AudioSource>();
  auto* sound = Get("MenuSound").GetComponent<MenuSound_Controller>();
  ASSERT_TRUE(sound->PlaySound && sound->MapSound);
  EXPECT_EQ(sound->PlaySound->path, "sounds/ui_click.wav");

  Click("Canvas/LevelsParent/LevelBtn (1)");
  ASSERT_EQ(fx->oneShotCount(), 1);
  EXPECT_EQ(fx->oneShots()[0].clip, sound->PlaySound);
  rt->RunSeconds(1.0f);
  ASSERT_EQ(fx->oneShotCount(), 0);
  Click("Canvas/SoundFXToggle");
  Click("Canvas/LevelsParent/LevelBtn (1)");
  Click("Canvas/Enviroments/Enviroment2");
  EXPECT_EQ(fx->oneShotCount(), 0);
  EXPECT_TRUE(music->isPlaying()) << "the music has its own switch";
}

}  // namespace
}  // namespace menutest
