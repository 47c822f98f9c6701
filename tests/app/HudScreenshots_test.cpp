#include <gtest/gtest.h>

#ifdef SHOOTER_HAS_DESKTOP
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/io/AppData.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/menus/MainMenuControllerSc.h"

namespace {

using engine::Vector3;

constexpr int kW = 854, kH = 480;  // the smallest screen the HUD is laid out for

struct Rgb {
  int r, g, b;
};

// Relative luminance of an sRGB pixel (0..1), for contrast ratios.
float Luminance(Rgb c) {
  auto lin = [](int v) {
    const float s = v / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(Rgb a, Rgb b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct PixelBox {
  int x0, y0, x1, y1;  // screen pixels from the bottom-left, x1 and y1 exclusive
};

// Screenshots of the Hangar as the desktop build draws it offscreen.
class HudScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    dir_ = std::filesystem::temp_directory_path() / ("shooter-hudshots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::AppData::SetRoot(dir_);
    engine::DesktopOptions o;
    o.width = kW;
    o.height = kH;
    o.audio = false;
    backend_ = std::make_unique<engine::DesktopBackend>(rt, o);
    std::string error;
    if (!backend_->Start(error)) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    MainMenuControllerSc::GameEnviroment = 1;
    MainMenuControllerSc::SelectedLevel = 0;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
    rt.RunSeconds(2.2f);  // the black cover lifts after 2 s
  }
  void TearDown() override {
    backend_.reset();
    MainMenuControllerSc::GameEnviroment = 0;
    engine::AppData::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Shoot() {
    backend_->RequestCapture();
    rt.Tick();
  }
  Rgb At(int x, int y) const {
    const auto& t = backend_->capture();
    const uint8_t* p = t.Pixel(x, t.height - 1 - y);
    return {p[0], p[1], p[2]};
  }
  static PixelBox BoxOf(const std::string& path) {
    engine::GameObject* go = engine::ObjectOps::Find(path);
    auto* r = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    if (!r) {
      ADD_FAILURE() << "no " << path;
      return {0, 0, 0, 0};
    }
    Vector3 k[4];
    r->GetWorldCorners(k);
    return {static_cast<int>(std::ceil(k[0].x)), static_cast<int>(std::ceil(k[0].y)), static_cast<int>(k[2].x),
            static_cast<int>(k[2].y)};
  }
  // Pixels of a box near white and near black: the letters and their outline.
  std::pair<int, int> LightAndDark(PixelBox b) const {
    int light = 0, dark = 0;
    for (int y = std::max(b.y0, 0); y < std::min(b.y1, kH); ++y)
      for (int x = std::max(b.x0, 0); x < std::min(b.x1, kW); ++x) {
        const float l = Luminance(At(x, y));
        light += l > 0.45f;
        dark += l < 0.02f;
      }
    return {light, dark};
  }

  engine::Runtime rt;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::DesktopBackend> backend_;
};

// The player's HUD hangs under the player; it stays on the screen however far the player
// strafes or falls, and the level's texts read against sky and floor.
TEST_F(HudScreenshots, HudStaysOnTheScreenAndItsTextReads) {
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  ASSERT_TRUE(player);
  const struct {
    const char* what;
    Vector3 at;
  } poses[] = {{"after a 53 m strafe", {53, 0.05f, 0}}, {"falling", {53, 40, -20}}};
  for (const auto& pose : poses) {
    SCOPED_TRACE(pose.what);
    player->transform()->SetPosition(pose.at);
    rt.RunSeconds(0.5f);
    Shoot();
    if (pose.at.y > 1) {
      EXPECT_GT(player->transform()->position().y, 10.0f) << "still in the air";
    }
    const Rgb centre = At(kW / 2, kH / 2);
    EXPECT_TRUE(centre.r > 230 && centre.g > 230 && centre.b > 230)
        << "the crosshair at the centre pixel: " << centre.r << "," << centre.g << "," << centre.b;
    // The health bar spans 20..220 px near the bottom: both ends are drawn in its red.
    for (int x : {22, 218}) {
      const Rgb bar = At(x, 26);
      EXPECT_TRUE(bar.r > 150 && bar.g < 60 && bar.b < 60) << "health bar at x " << x << ": " << bar.r << ","
                                                           << bar.g << "," << bar.b;
    }
  }
  // The enemy counter under the minimap, the level number and the objective: letters with an
  // outline, nothing drawn over them.
  for (const char* path : {"Level HUD/ZombieCount", "Level HUD/LevelNumber", "Level HUD/CutSceneText"}) {
    engine::GameObject* text = engine::ObjectOps::Find(path);
    ASSERT_TRUE(text) << path;
    const auto [light, dark] = LightAndDark(BoxOf(path));
    EXPECT_GT(light, 40) << path << ": letters";
    EXPECT_GT(dark, 40) << path << ": outline";
  }
}

// The end-of-level and pause panels: each button stands out of its panel and its label out of
// the button.
TEST_F(HudScreenshots, PanelButtonsStandOutAndTheirLabelsRead) {
  for (const char* panelName : {"PausePanel", "LevelCompletePanel", "LevelFailedPanel"}) {
    SCOPED_TRACE(panelName);
    engine::GameObject* panel = engine::ObjectOps::Find(std::string("Panels/") + panelName);
    ASSERT_FALSE(panel) << "hidden while playing";
    engine::Transform* panels = engine::ObjectOps::Find("Panels")->transform();
    engine::Transform* t = panels->Find(panelName);
    ASSERT_TRUE(t);
    t->gameObject()->SetActive(true);
    rt.Tick();
    Shoot();
    int buttons = 0;
    for (engine::Transform* child : t->children()) {
      if (!child->gameObject()->GetComponent<engine::Button>()) continue;
      ++buttons;
      const std::string path = std::string("Panels/") + panelName + "/" + child->gameObject()->name;
      SCOPED_TRACE(path);
      const PixelBox b = BoxOf(path);
      ASSERT_GT(b.x1 - b.x0, 20);
      const Rgb face = At(b.x0 + 3, b.y0 + 3);
      const Rgb around = At(b.x0 - 6, (b.y0 + b.y1) / 2);
      EXPECT_GT(Contrast(face, around), 1.8f) << "button " << face.r << "," << face.g << "," << face.b << " on panel "
                                              << around.r << "," << around.g << "," << around.b;
      float label = 1.0f;
      for (int y = b.y0 + 4; y < b.y1 - 4; ++y)
        for (int x = b.x0 + 4; x < b.x1 - 4; ++x) label = std::max(label, Contrast(At(x, y), face));
      EXPECT_GT(label, 3.0f) << "the label against its button";
    }
    EXPECT_GE(buttons, 2);
    t->gameObject()->SetActive(false);
  }
}

}  // namespace
#endif
