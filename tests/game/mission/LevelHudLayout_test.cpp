/*
 * Loads the level scenes and checks their on-screen controls in two ways. One suite turns each
 * widget into a pixel box and compares the boxes with the screen and with one another at several
 * resolutions. The other checks which fire and grenade buttons show with and without touch. Both
 * set the touch flag and the environment before loading the scene, and their fixtures clear the
 * touch flag again because the input system is shared between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/object/ObjectOps.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/mission/GameController_Script.h"
#include "game/mission/UIControllerScript.h"

namespace missiontest {
namespace {

struct Box {
  std::string name;
  // The corner with the smaller coordinates comes first, which the overlap arithmetic relies on.
  float x0, y0, x1, y1;  // screen pixels
};

// Corners 0 and 2 lie diagonally opposite, so these two describe the whole box as long as the
// widget is not rotated.
Box ScreenBox(const engine::RectTransform* r) {
  engine::Vector3 k[4];
  r->GetWorldCorners(k);
  return {r->gameObject()->name, k[0].x, k[0].y, k[2].x, k[2].y};
}

// Anchors that differ on even one axis count as stretched: (0,0) to (1,0) does, while (1,0) to
// (1,0) is a fixed point and does not.
bool Stretched(const engine::RectTransform* r) { return r->anchorMin() != r->anchorMax(); }

// What a player sees on the HUD canvases: every placed widget, with the full-screen layers
// (vignettes, the inventory screen) left out and the touch rig opened up.
void CollectWidgets(engine::Transform* parent, std::vector<engine::RectTransform*>& out) {
  // Looks at direct children only, so a widget's own labels and icons are not taken as separate
  // boxes that would overlap it.
  for (engine::Transform* t : parent->children()) {
    auto* r = dynamic_cast<engine::RectTransform*>(t);
    if (!r) continue;
    // Tested before the stretch check, so the rig's buttons are collected even if the rig itself
    // fills the screen.
    if (t->gameObject()->name == "Mobile Controls Rig") {
      CollectWidgets(t, out);
    } else if (!Stretched(r)) {
      out.push_back(r);
    }
  }
}

class TouchLayout : public MissionTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ~TouchLayout() override { engine::InputSystem::Get().touchSupported = false; }
};

// From 854 x 480 to 2340 x 1080 and from 16:9 to 21:9, the HUD's widgets, the touch controls
// and the minimap camera's viewport lie on the screen without covering one another.
TEST_P(TouchLayout, NothingOverlapsFromSmallPhonesToWideOnes) {
  engine::InputSystem::Get().touchSupported = true;
  MainMenuControllerSc::GameEnviroment = std::string(GetParam()) == "Hangar" ? 1 : 0;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(GetParam(), &error)) << error;
  rt->RunSeconds(0.5f);
  engine::GameObject* hud = engine::ObjectOps::Find("HUD");
  engine::GameObject* levelHud = engine::ObjectOps::Find("Level HUD");
  ASSERT_TRUE(hud && levelHud);
  // Without the rig the touch buttons would be missing from the list and the overlap check would
  // pass without them.
  ASSERT_TRUE(engine::ObjectOps::Find("Mobile Controls Rig"));
  std::vector<engine::RectTransform*> widgets;
  CollectWidgets(hud->transform(), widgets);
  CollectWidgets(levelHud->transform(), widgets);
  // Widgets that come and go are checked where they would show.
  for (engine::RectTransform* w : widgets) w->gameObject()->SetActive(true);
  // Guards against a nearly empty list, for which the checks below would hold trivially.
  ASSERT_GE(widgets.size(), 19u);
  auto* gcs = engine::FindObjectOfType<GameController_Script>();
  ASSERT_TRUE(gcs && gcs->MiniMapCamera);
  engine::Camera* minimap = gcs->MiniMapCamera->GetComponent<engine::Camera>();
  ASSERT_TRUE(minimap);

  struct Size {
    int w, h;
  };
  for (Size s : {Size{854, 480}, Size{1280, 720}, Size{2340, 1080}, Size{2520, 1080}}) {
    engine::Screen::SetResolution(s.w, s.h, false);
    // One frame lets the layout follow the new resolution before the corners are read.
    rt->Tick();
    std::vector<Box> boxes;
    for (engine::RectTransform* w : widgets) boxes.push_back(ScreenBox(w));
    const engine::Rect v = minimap->rect;
    // The camera's rect is in fractions of the screen, so it is scaled to pixels: a left edge of
    // 0.75 on an 854 pixel wide screen becomes 640.5.
    boxes.push_back({"minimap", v.x * s.w, v.y * s.h, v.xMax() * s.w, v.yMax() * s.h});
    const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      // Half a pixel of slack absorbs rounding in the layout.
      EXPECT_TRUE(a.x0 >= -0.5f && a.y0 >= -0.5f && a.x1 <= s.w + 0.5f && a.y1 <= s.h + 0.5f)
          << a.name << " leaves the screen at " << at << ": " << a.x0 << "," << a.y0 << " - " << a.x1 << "," << a.y1;
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        // Width of the shared strip, negative when the boxes are apart: spans 100 to 200 and 180
        // to 300 give 200 - 180 = 20. Both width and height must exceed half a pixel to count, so
        // boxes that merely touch edges pass.
        const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
        const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
        EXPECT_FALSE(w > 0.5f && h > 0.5f) << a.name << " and " << b.name << " overlap at " << at << " by " << w
                                           << " x " << h;
      }
    }
  }
  // Keeps the last size of the loop from carrying over into later tests.
  engine::Screen::SetResolution(800, 600, false);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchLayout, ::testing::Values("Hangar", "Dockyard_sample"));

struct FireCase {
  const char* scene;
  int env;
  bool touch;
};
class FireButtons : public MissionTest, public ::testing::WithParamInterface<FireCase> {
 protected:
  ~FireButtons() override { engine::InputSystem::Get().touchSupported = false; }
};
// The test framework finds this through the argument's namespace and prints a failing case as,
// say, "Hangar touch".
void PrintTo(const FireCase& c, std::ostream* os) { *os << c.scene << (c.touch ? " touch" : " desktop"); }

// One fire button: the level's FireButton is the player's touch Shoot button and the grenade
// button is the touch rig's, so the desktop shows neither and the auto-fire toggle's
// SetFireButtons switches the button that fires.
TEST_P(FireButtons, TheLevelDrivesThePlayersTouchButtons) {
  const FireCase& c = GetParam();
  engine::InputSystem::Get().touchSupported = c.touch;
  MainMenuControllerSc::GameEnviroment = c.env;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene, &error)) << error;
  rt->RunSeconds(0.5f);
  auto* uic = engine::FindObjectOfType<UIControllerScript>();
  ASSERT_TRUE(uic && uic->FireButton && uic->ThrowGrenadeBtn);
  EXPECT_EQ(uic->FireButton->transform()->GetPath(), "Player/HUD/Mobile Controls Rig/ShootButton");
  EXPECT_EQ(uic->ThrowGrenadeBtn->transform()->GetPath(), "Player/HUD/Mobile Controls Rig/ThrowGrenadeBtn");
  // Asks for visibility in the hierarchy, since a button that is on under a hidden parent is not
  // seen.
  EXPECT_EQ(uic->FireButton->activeInHierarchy(), c.touch);
  EXPECT_FALSE(uic->ThrowGrenadeBtn->activeInHierarchy()) << "no grenade is owned";
  for (const char* name : {"FireButton", "ThrowGrenadeBtn", "ShootButton"}) {
    // Looks the buttons up by bare name to catch a second visible one elsewhere in the scene; just
    // ShootButton may turn up, and then only with touch.
    engine::GameObject* shown = engine::ObjectOps::Find(name);
    EXPECT_EQ(shown != nullptr, c.touch && std::string(name) == "ShootButton") << name;
  }
  uic->SetFireButtons(false);
  EXPECT_FALSE(uic->FireButton->activeInHierarchy());
  uic->SetFireButtons(true);
  EXPECT_EQ(uic->FireButton->activeInHierarchy(), c.touch) << "shown only with the touch controls";
}

// Each scene runs with and without touch, paired with the environment number it is loaded with.
INSTANTIATE_TEST_SUITE_P(Scenes, FireButtons,
                         ::testing::Values(FireCase{"Hangar", 1, false}, FireCase{"Hangar", 1, true},
                                           FireCase{"Dockyard_sample", 0, false},
                                           FireCase{"Dockyard_sample", 0, true}));

}  // namespace
}  // namespace missiontest
