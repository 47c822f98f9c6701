#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MissionFixture.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/object/ObjectOps.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/fps/CameraController.h"
#include "game/fps/Inventory.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/mission/GameController_Script.h"
#include "game/mission/GameOver.h"
#include "support/UiDriver.h"

namespace missiontest {
namespace {

using engine::CursorLockMode;
using engine::KeyCode;

bool Shown(const std::string& path) { return engine::ObjectOps::Find(path) != nullptr; }

// Only a shown button has a centre to press (ObjectOps::Find passes over inactive objects).
engine::Vector2 ScreenCentre(const std::string& path) {
  return testsupport::ScreenCentre(engine::ObjectOps::Find(path), path);
}

// The shipped Hangar level past its opening cutscenes, driven through the input layer only.
class PauseKeyTest : public MissionTest {
 public:
  using MissionTest::rt;  // for the state table's steps

  PauseKeyTest() { engine::Screen::SetResolution(1280, 720, false); }
  ~PauseKeyTest() override { in().touchSupported = false; }

  static engine::InputSystem& in() { return engine::InputSystem::Get(); }

  // By default past the black cover and the opening cutscenes, when the pause button is back.
  void LoadHangar(bool touch = false, float seconds = 4.0f) {
    in().touchSupported = touch;
    MainMenuControllerSc::GameEnviroment = 1;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
    rt->RunSeconds(seconds);
    auto* player = Korvane::KorvaneFPSController::Instance.Get();
    ASSERT_TRUE(player && player->camController);
    rig = player->camController.Get();
  }
  void Press(KeyCode key) { testsupport::PressKey(*rt, key); }
  void Click(engine::Vector2 at) {
    in().PointerClick(at);
    rt->Tick();
    rt->Tick();
  }
  void Tap(engine::Vector2 at) { testsupport::TapAt(*rt, at); }
  // Pointer moves over the panel as a player makes them reaching for a button: the mouse across
  // the screen, or a finger dragged over the right of it (where it looks while playing).
  void WanderWhilePaused(bool touch) {
    if (touch) {
      in().TouchDown(1, {900, 200});
      rt->Tick();
      for (float x = 900; x > 500; x -= 40) {
        in().TouchMove(1, {x, 200 + (900 - x)});
        rt->Tick();
      }
      in().TouchUp(1);
      rt->Tick();
      return;
    }
    for (engine::Vector2 p : {engine::Vector2{1200, 700}, engine::Vector2{20, 10}, engine::Vector2{640, 650}}) {
      in().MouseMove(p);
      rt->Tick();
    }
    in().MouseDelta({300, -400});  // relative motion too, as the window gives before it frees the pointer
    rt->Tick();
  }

  struct View {
    float xRot, yRot, currentXRot, currentYRot;
    engine::Quaternion rotation;
  };
  View ViewNow() const {
    return {rig->xRot, rig->yRot, rig->currentXRot, rig->currentYRot, rig->transform()->rotation()};
  }
  static void ExpectSameView(const View& a, const View& b) {
    EXPECT_FLOAT_EQ(a.xRot, b.xRot);
    EXPECT_FLOAT_EQ(a.yRot, b.yRot);
    EXPECT_NEAR(a.currentXRot, b.currentXRot, 1e-3f);
    EXPECT_NEAR(a.currentYRot, b.currentYRot, 1e-3f);
    EXPECT_NEAR(engine::Quaternion::Angle(a.rotation, b.rotation), 0.0f, 0.01f);
  }

  Korvane::CameraController* rig = nullptr;
};

// Escape pauses: time stops, the pause panel shows and the pointer is free for its buttons.
// Whatever the pointer does over the panel, the view is the same after the resume, by Escape
// again, by a click on RESUME (the pointer moving there in the same frame), or on a touch screen
// (Back, a drag across the panel, a tap on RESUME); then the pointer is locked again and the
// look works as before.
TEST_F(PauseKeyTest, EscapePausesAndResumesWithoutTurningTheView) {
  enum class Resume { Escape, Click, TouchTap };
  for (Resume how : {Resume::Escape, Resume::Click, Resume::TouchTap}) {
    const bool touch = how == Resume::TouchTap;
    SCOPED_TRACE(how == Resume::Escape ? "Escape" : how == Resume::Click ? "click" : "touch");
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    LoadHangar(touch);
    ASSERT_TRUE(Shown("Level HUD/PauseButton"));
    if (!touch) {
      EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::Locked);
      EXPECT_FALSE(engine::Cursor::visible());
      for (int i = 0; i < 5; ++i) {  // look a little first
        in().MouseDelta({12, 5});
        rt->Tick();
      }
    }
    rt->RunSeconds(1.0f);
    const View before = ViewNow();
    if (!touch) {
      EXPECT_NE(before.yRot, 0.0f) << "the mouse turned the view while playing";
    }

    Press(KeyCode::Escape);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("Panels/PausePanel"));
    if (!touch) {
      EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::None);
      EXPECT_TRUE(engine::Cursor::visible());
    }
    WanderWhilePaused(touch);
    ExpectSameView(before, ViewNow());

    const engine::Vector2 resume = ScreenCentre("Panels/PausePanel/ResumeButton");
    if (how == Resume::Escape) Press(KeyCode::Escape);
    if (how == Resume::Click) Click(resume);
    if (how == Resume::TouchTap) Tap(resume);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("Panels/PausePanel"));
    if (!touch) {
      EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::Locked);
      EXPECT_FALSE(engine::Cursor::visible());
    }
    rt->RunSeconds(1.0f);
    ExpectSameView(before, ViewNow());

    if (!touch) {
      in().MouseDelta({0, -20});
      rt->Tick();
      rt->RunSeconds(0.5f);
      EXPECT_FLOAT_EQ(rig->xRot, before.xRot + 20 * 0.1f * rig->lookSensitivity) << "the look works again";
    }
  }
}

// With the pointer locked, looking carries no hidden pointer onto the HUD's buttons: a shot after
// looking as far as the pause button is a shot, not a pause.
TEST_F(PauseKeyTest, AShotWithTheLockedPointerPressesNoHudButton) {
  LoadHangar();
  ASSERT_EQ(engine::Cursor::lockState(), CursorLockMode::Locked);
  const engine::Vector2 pause = ScreenCentre("Level HUD/PauseButton");
  in().MouseDelta(pause);
  rt->Tick();
  in().MouseButton(0, true);
  rt->Tick();
  in().MouseButton(0, false);
  rt->Tick();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown("Panels/PausePanel"));
}

// The inventory (Tab held) stays shut over the pause and end panels: closing it gives time back,
// which would start the game again behind the panel.
TEST_F(PauseKeyTest, TheInventoryStaysShutWhileAPanelIsUp) {
  for (const char* panel : {"pause", "complete"}) {
    SCOPED_TRACE(panel);
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    LoadHangar();
    if (std::string(panel) == "pause") {
      Press(KeyCode::Escape);
    } else {
      auto* gcs = engine::FindObjectOfType<GameController_Script>();
      while (gcs->EnemiesKilled < gcs->TotalEnemies) gcs->OnZombieDeath();
      rt->RunSeconds(3.2f);
    }
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    in().KeyDown(KeyCode::Tab);
    rt->RunSeconds(0.5f);
    EXPECT_FALSE(Korvane::Inventory::Instance->inventoryIsOpen);
    in().KeyUp(KeyCode::Tab);
    rt->RunSeconds(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::None);
  }
}

// Escape in each state of the level: it pauses only a level in play, resumes only a paused one,
// and leaves the opening cutscene, the level-complete and the level-failed screens as they are
// (over the game-over overlay, once its delay is over, any key is its restart). The pointer is
// free whenever a panel is up.
TEST_F(PauseKeyTest, EscapeInEachStateOfTheLevel) {
  struct Case {
    const char* state;
    float start;  // seconds after the level loads
    std::function<void(PauseKeyTest&)> reach;
    float timeScale;  // after Escape
    bool pausePanel;
    CursorLockMode cursor;
    bool levelLoadsAgain;
  };
  const Case cases[] = {
      {"cutscene", 2.5f, [](PauseKeyTest&) { ASSERT_FALSE(Shown("Level HUD/PauseButton")) << "hidden meanwhile"; },
       1.0f, false, CursorLockMode::Locked, false},
      {"playing", 4.0f, [](PauseKeyTest&) {}, 0.0f, true, CursorLockMode::None, false},
      {"paused", 4.0f, [](PauseKeyTest& t) { t.Press(KeyCode::Escape); }, 1.0f, false, CursorLockMode::Locked, false},
      {"complete", 4.0f,
       [](PauseKeyTest& t) {
         auto* gcs = engine::FindObjectOfType<GameController_Script>();
         while (gcs->EnemiesKilled < gcs->TotalEnemies) gcs->OnZombieDeath();
         t.rt->RunSeconds(3.2f);
         ASSERT_TRUE(Shown("Panels/LevelCompletePanel"));
       },
       0.0f, false, CursorLockMode::None, false},
      {"failed", 4.0f,
       [](PauseKeyTest& t) {
         Korvane::KorvaneFPSController::Instance->Health.OnDamage(1000);
         t.rt->RunSeconds(2.7f);
         ASSERT_TRUE(Shown("Panels/LevelFailedPanel"));
         ASSERT_FALSE(Korvane::GameOver::Instance->canRestart);
       },
       0.0f, false, CursorLockMode::None, false},
      {"failed, restart allowed", 4.0f,
       [](PauseKeyTest& t) {
         Korvane::KorvaneFPSController::Instance->Health.OnDamage(1000);
         t.rt->RunSeconds(5.0f);
         ASSERT_TRUE(Korvane::GameOver::Instance->canRestart);
       },
       0.0f, false, CursorLockMode::None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    LoadHangar(false, c.start);
    c.reach(*this);
    engine::GameObject::Create("ThisRunOfTheLevel");  // gone once the level loads again
    Press(KeyCode::Escape);
    EXPECT_EQ(!Shown("ThisRunOfTheLevel"), c.levelLoadsAgain);
    if (c.levelLoadsAgain) continue;
    EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
    EXPECT_EQ(Shown("Panels/PausePanel"), c.pausePanel);
    EXPECT_EQ(engine::Cursor::lockState(), c.cursor);
    EXPECT_EQ(engine::Cursor::visible(), c.cursor == CursorLockMode::None);
    const std::string state = c.state;
    if (state == "complete") {
      EXPECT_TRUE(Shown("Panels/LevelCompletePanel"));
    }
    if (state == "failed") {
      EXPECT_TRUE(Shown("Panels/LevelFailedPanel"));
    }
  }
}

}  // namespace
}  // namespace missiontest
