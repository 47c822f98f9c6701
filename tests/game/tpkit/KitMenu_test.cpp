#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KitFixture.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/tpkit/MainMenuAudioManager.h"
#include "game/tpkit/MainMenuCharIK.h"
#include "game/tpkit/MainMenuController.h"
#include "game/tpkit/MainMenuFader.h"

namespace kittest {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using Korvane::MainMenuAudioManager;
using Korvane::MainMenuFader;

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
MainMenuFader& Fader() { return *MainMenuFader::Instance.Get(); }
bool Black() { return Fader().BlackFader->gameObject()->activeSelf(); }
float Alpha() { return Fader().BlackFader->alpha(); }
bool InputOn() {
  auto* events = engine::FindObjectOfType<engine::EventSystem>();
  return events && events->enabled();
}
// The source of the audio manager's entry of that name.
engine::AudioSource* Source(const std::string& name) {
  for (const Korvane::AudioData& d : MainMenuAudioManager::Instance->audioDatas)
    if (d.ClipName == name) return d._mySource.Get();
  return nullptr;
}

using KitMenuTest = KitTest;

// The menu comes up black and clears over one second, its buttons dead until the screen is clear.
TEST_F(KitMenuTest, TheMenuFadesInOverOneSecondWithInputHeld) {
  Load("Main Menu");
  ASSERT_TRUE(MainMenuFader::Instance);
  ASSERT_TRUE(MainMenuAudioManager::Instance);
  EXPECT_TRUE(Black());
  EXPECT_FALSE(InputOn());
  float last = Alpha();
  int frames = 1;
  while (Black() && frames < 120) {
    rt->Tick();
    ++frames;
    EXPECT_LE(Alpha(), last);
    last = Alpha();
    if (frames == 30) {
      EXPECT_GT(Alpha(), 0.0f);
      EXPECT_FALSE(InputOn());
    }
  }
  EXPECT_GE(frames, 59);  // 1 s at 60 frames a second, give or take the float sum
  EXPECT_LE(frames, 63);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_TRUE(InputOn());
  EXPECT_TRUE(Source("Main Menu")->isPlaying());
  EXPECT_TRUE(Source("Main Menu")->loop);
}

// A scene change blacks the screen over one second before the scene loads, and the next menu
// scene clears it again; every menu scene keeps the one fader and the one audio manager.
TEST_F(KitMenuTest, FadeToSceneLoadsAfterTheFadeAndSingletonsStayOne) {
  Load("Main Menu");
  Run(1.1f);
  Click("Canvas/StartButton");
  float last = Alpha();
  int frames = 0;
  while (ActiveScene() == "Main Menu" && frames < 120) {
    EXPECT_GE(Alpha(), last);
    EXPECT_FALSE(InputOn());
    last = Alpha();
    rt->Tick();
    ++frames;
  }
  EXPECT_GE(frames, 58);
  EXPECT_LE(frames, 63);
  ASSERT_EQ(ActiveScene(), "KitSceneSelect");
  Run(1.1f);
  EXPECT_FALSE(Black());
  EXPECT_TRUE(InputOn());
  Tap("Canvas/MainMenuButton");  // a finger works the same
  Run(1.2f);
  ASSERT_EQ(ActiveScene(), "Main Menu");
  Run(1.1f);
  EXPECT_EQ(engine::FindObjectsOfType<MainMenuFader>(true).size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<MainMenuAudioManager>(true).size(), 1u);
  EXPECT_TRUE(Source("Main Menu")->isPlaying());
}

// A scene the build does not list is not loaded: the screen clears again, the buttons work, and
// the log says why.
TEST_F(KitMenuTest, AnUnknownSceneLeavesTheMenuUsable) {
  Load("Main Menu");
  engine::FindObjectOfType<Korvane::MainMenuController>()->SceneSelectName = "NoSuchScene";
  Run(1.1f);
  Click("Canvas/StartButton");
  Run(1.2f);
  EXPECT_EQ(ActiveScene(), "Main Menu");
  EXPECT_TRUE(Log::Contains("no scene named \"NoSuchScene\" in the build list"));
  Run(1.1f);
  EXPECT_FALSE(Black());
  EXPECT_TRUE(InputOn());
}

// A thumbnail starts its level fresh: no slot to restore, the menu music gone, and the fader
// clears the level's screen although the level starts no fade of its own.
TEST_F(KitMenuTest, AThumbnailStartsItsLevelFreshAndTheLevelIsNotLeftBlack) {
  PlayerPrefs::SetString("LastSavedKey", "Slot1");
  Load("KitSceneSelect");
  Run(1.1f);
  engine::Transform* first = Find("Canvas/SceneObjects")->transform()->GetChild(0);
  ASSERT_EQ(first->Find("SceneNameText")->gameObject()->GetComponent<engine::Text>()->text, "KIT WAVES");
  Click("Canvas/SceneObjects/" + first->gameObject()->name);
  EXPECT_FALSE(PlayerPrefs::HasKey("LastSavedKey"));
  rt->Tick();
  EXPECT_FALSE(MainMenuAudioManager::Instance);
  Run(1.1f);
  ASSERT_EQ(ActiveScene(), "KitWaves");
  Run(1.1f);
  EXPECT_FALSE(Black());
  EXPECT_TRUE(InputOn());
}

// Each listed button shows its help text when hovered; another name leaves the text; both play
// the hover sound.
TEST_F(KitMenuTest, HoverShowsTheButtonsHelpText) {
  Load("Main Menu");
  Run(1.1f);
  auto& menu = *engine::FindObjectOfType<Korvane::MainMenuController>();
  const std::string info = "Canvas/InfoBar/ButtonInfoText";
  struct Case {
    const char* button;
    const std::string* text;
  };
  for (const Case c : {Case{"Canvas/StartButton", &menu.StartBtnHoverText}, Case{"Canvas/ShopButton", &menu.ShopBtnHoverText},
                       Case{"Canvas/QuitButton", &menu.QuitBtnHoverText}}) {
    SCOPED_TRACE(c.button);
    Source("Button Hover")->Stop();
    Hover(c.button);
    EXPECT_EQ(TextOf(info), *c.text);
    EXPECT_TRUE(Source("Button Hover")->isPlaying());
  }
  Source("Button Hover")->Stop();
  menu.OnHoverChangeText("Credits");
  EXPECT_EQ(TextOf(info), menu.QuitBtnHoverText);
  EXPECT_TRUE(Source("Button Hover")->isPlaying());
}

// A drag on the posing character turns it about the up axis by the pointer's horizontal axis,
// with the mouse and with a finger; two seconds after the release it turns back within a second.
TEST_F(KitMenuTest, DraggingTheCharacterTurnsItAndItTurnsBack) {
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "finger" : "mouse");
    Load("Main Menu");
    Run(1.1f);
    auto* figure = engine::FindObjectOfType<Korvane::MainMenuCharIK>();
    ASSERT_NE(figure, nullptr);
    const float yaw0 = figure->transform()->eulerAngles().y;
    const engine::Vector3 s =
        engine::Camera::main()->WorldToScreenPoint(figure->transform()->position() + engine::Vector3{0, 1.0f, 0});
    Drag({s.x, s.y}, 200.0f, 10, touch);
    // 200 pixels read as 20 on the axis: 20 x 90 x pi / 180 degrees, to the left.
    const float turned = engine::Mathf::DeltaAngle(yaw0, figure->transform()->eulerAngles().y);
    EXPECT_NEAR(turned, -20.0f * 90.0f * engine::Mathf::Deg2Rad, 0.5f);
    EXPECT_NEAR(figure->mainRotationDelta, figure->transform()->eulerAngles().y, 0.01f);
    Run(1.8f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw0, figure->transform()->eulerAngles().y), turned, 0.01f);
    Run(1.4f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw0, figure->transform()->eulerAngles().y), 0.0f, 0.01f);
    EXPECT_TRUE(figure->canRotate);
  }
}

// The character looks at the camera while it faces within 60 degrees of the way it was placed,
// and mostly away once turned further; its left hand holds the rifle's handguard throughout.
TEST_F(KitMenuTest, TheCharacterLooksAtTheCameraWhileFacingIt) {
  Load("Main Menu");
  Run(1.1f);
  auto* figure = engine::FindObjectOfType<Korvane::MainMenuCharIK>();
  ASSERT_TRUE(figure && figure->anim && figure->LeftHandIK);
  EXPECT_FLOAT_EQ(figure->LookatWeight, 1.0f);
  EXPECT_FLOAT_EQ(figure->anim->lookAtWeight(), 1.0f);
  EXPECT_EQ(figure->anim->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 1.0f);
  const engine::Vector3 hand = figure->anim->GetIKPosition(engine::AvatarIKGoal::LeftHand);
  EXPECT_LT((hand - figure->LeftHandIK->position()).magnitude(), 1e-4f);
  const engine::Vector3 s =
      engine::Camera::main()->WorldToScreenPoint(figure->transform()->position() + engine::Vector3{0, 1.0f, 0});
  for (int i = 0; i < 3; ++i) Drag({s.x, s.y}, 200.0f, 10, false);  // about 94 degrees
  Run(0.3f);
  EXPECT_FLOAT_EQ(figure->LookatWeight, 0.25f);
  Run(3.5f);  // turned back
  EXPECT_FLOAT_EQ(figure->LookatWeight, 1.0f);
}

// A drag next to the character turns nothing.
TEST_F(KitMenuTest, ADragBesideTheCharacterTurnsNothing) {
  Load("Main Menu");
  Run(1.1f);
  auto* figure = engine::FindObjectOfType<Korvane::MainMenuCharIK>();
  const float yaw0 = figure->transform()->eulerAngles().y;
  Drag({700, 600}, 200.0f, 10, false);
  EXPECT_FLOAT_EQ(figure->transform()->eulerAngles().y, yaw0);
}

}  // namespace
}  // namespace kittest
