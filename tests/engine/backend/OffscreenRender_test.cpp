/*
 * Draws small scenes through the desktop backend without a visible window and checks single pixels
 * of the captured frame: boxes, lights, camera viewports, blending, lines, particles, UI and ad
 * panels. The fixture starts a DesktopBackend on a Runtime for each test; its helpers build
 * objects, Frame draws and captures one tick, and At reads a pixel of it. Input goes the other
 * way, as SDL events pushed before a tick. Where no OpenGL context can be made the tests are
 * skipped, and a build without the backend has one skipped test instead.
 */
#include <gtest/gtest.h>

#ifdef SHOOTER_HAS_DESKTOP
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/AdOverlay.h"

namespace {
using namespace engine;

// Pixel positions in the tests are worked out for this size, so changing it moves what they hit.
constexpr int kW = 96, kH = 64;
const Color kSky{0.1f, 0.2f, 0.6f, 1.0f};

struct Rgb {
  int r, g, b;
};

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver has to be chosen before the backend starts SDL; the last argument replaces a
    // value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopOptions o;
    o.width = kW;
    o.height = kH;
    o.audio = false;
    backend = std::make_unique<DesktopBackend>(rt, o);
    std::string error;
    // A skip in SetUp keeps the test body from running, so tests may rely on a started backend.
    if (!backend->Start(error)) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
  }
  void TearDown() override { backend.reset(); }

  // The camera keeps its default rotation and looks along +z, so objects with a larger z are
  // further away.
  Camera* MakeCamera(const char* name, Vector3 at, Color background, float depth = 0) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    cam->depth = depth;
    return cam;
  }
  MeshRenderer* MakeBox(Vector3 at, Color color, const char* shader = "Unlit/Color", PrimitiveType mesh = PrimitiveType::Cube) {
    auto* go = GameObject::Create("Box");
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = go->AddComponent<MeshRenderer>();
    // Each box gets a material of its own, so changing one colour does not touch another box.
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->SetColor(color);
    r->SetSharedMaterial(m);
    return r;
  }
  RectTransform* MakeRect(const char* name, GameObject* parent, float x, float y, float w, float h) {
    auto* go = GameObject::Create(name);
    // This local hides the Runtime member of the same name within the method.
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent->transform(), false);
    // Both anchors and the pivot in the lower left corner make x and y the distance from the
    // parent's corner, and w and h the size itself.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
  }
  // One frame drawn and read back.
  const Texture2D& Frame() {
    // The request has to come before the tick, because the tick draws the frame. The result refers
    // to the picture the backend holds, so read it before calling Frame again.
    backend->RequestCapture();
    rt.Tick();
    return backend->capture();
  }
  // x from the left, y from the bottom, as the engine counts screen pixels.
  static Rgb At(const Texture2D& t, int x, int y) {
    // Rows are stored from the top, so y is turned over: in a picture 64 tall, y 0 is row 63.
    // Coordinates are not checked and must lie inside the picture.
    const uint8_t* p = t.Pixel(x, t.height - 1 - y);
    return {p[0], p[1], p[2]};
  }
  static bool IsSky(Rgb c) {
    // kSky in bytes is 0.1 * 255 = 25.5, 0.2 * 255 = 51 and 0.6 * 255 = 153; the margin of 2
    // allows for rounding.
    return std::abs(c.r - 26) <= 2 && std::abs(c.g - 51) <= 2 && std::abs(c.b - 153) <= 2;
  }
  // Counts over x0 to x1 and y0 to y1 with the upper bounds left out, so 4, 4, 44, 28 covers 40 x
  // 24 pixels.
  static int NonSkyPixels(const Texture2D& t, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += !IsSky(At(t, x, y));
    return n;
  }

  // The backend is built on this Runtime, so it is declared later and released first.
  Runtime rt;
  std::unique_ptr<DesktopBackend> backend;
};

TEST_F(OffscreenRender, ARedBoxInFrontOfTheCameraFillsTheCentreAndLeavesTheCorners) {
  MakeCamera("Cam", {0, 0, 0}, kSky);
  MakeBox({0, 0, 3}, Color::red());
  const Texture2D& f = Frame();
  ASSERT_EQ(f.width, kW);
  ASSERT_EQ(f.height, kH);
  Rgb c = At(f, kW / 2, kH / 2);
  EXPECT_GT(c.r, 240);
  EXPECT_LT(c.g, 10);
  EXPECT_LT(c.b, 10);
  // The front face is 2.5 m away, where the view is about 2.9 m tall, so the 1 m box covers some
  // 22 of 64 rows and stays clear of the corners.
  for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}})
    EXPECT_TRUE(IsSky(At(f, x, y))) << x << "," << y;
}

TEST_F(OffscreenRender, LightsShadeLitMaterialsAndTheFarPlaneClips) {
  Camera* cam = MakeCamera("Cam", {0, 0, 0}, kSky);
  MakeBox({0, 0, 3}, Color::white(), "Standard");
  // Without a light a lit box shows only the ambient term.
  Rgb dark = At(Frame(), kW / 2, kH / 2);
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
  lamp->type = LightType::Directional;
  lamp->transform()->SetForward({0, 0, 1});  // shining at the face the camera sees
  // At returns a copy, so the dark reading survives this second capture.
  Rgb lit = At(Frame(), kW / 2, kH / 2);
  EXPECT_GT(lit.r, dark.r + 80) << dark.r << " -> " << lit.r;
  EXPECT_LT(dark.r, 130);

  cam->farClipPlane = 2.0f;  // the box's front face is at 2.5 m
  EXPECT_TRUE(IsSky(At(Frame(), kW / 2, kH / 2)));
}

TEST_F(OffscreenRender, CamerasDrawInDepthOrderIntoTheirViewports) {
  MakeCamera("Main", {0, 0, 0}, kSky, 0);
  Camera* mini = MakeCamera("Minimap", {0, 0, 0}, Color::green(), 1);
  mini->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // the upper right quarter
  MakeBox({0, 0, -3}, Color::red());       // behind both: nothing but backgrounds
  const Texture2D& f = Frame();
  // The viewport covers x 48 to 95 and y 32 to 63. This pixel lies inside it, and the two sky
  // checks below lie outside.
  Rgb corner = At(f, kW - 2, kH - 2);
  EXPECT_EQ(corner.g, 255);
  EXPECT_EQ(corner.r, 0);
  EXPECT_TRUE(IsSky(At(f, 2, 2)));
  EXPECT_TRUE(IsSky(At(f, kW - 2, 2)));

  // With the lower depth the minimap is drawn first and the main camera covers it.
  mini->depth = -1;
  EXPECT_TRUE(IsSky(At(Frame(), kW - 2, kH - 2)));
}

TEST_F(OffscreenRender, TransparentMaterialsBlendOverOpaqueOnesWhateverTheOrder) {
  MakeCamera("Cam", {0, 0, 0}, kSky);
  // The glass is made first and nearer: drawn first it would hide the box behind it.
  MakeBox({0, 0, 2}, Color(0, 0, 1, 0.5f), "Unlit/Transparent", PrimitiveType::Quad)
      ->gameObject()->transform()->SetLocalScale({0.5f, 0.5f, 1});
  MakeBox({0, 0, 4}, Color::red());
  // Half of blue over red leaves 0.5 * 255, about 128, in both channels. Without blending one of
  // them would be near 0.
  Rgb c = At(Frame(), kW / 2, kH / 2);
  EXPECT_NEAR(c.r, 128, 8);
  EXPECT_NEAR(c.b, 128, 8);
}

TEST_F(OffscreenRender, LinesAndParticlesDrawAsCameraFacingStrips) {
  MakeCamera("Cam", {0, 0, 0}, kSky);
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  // At 4 m the view reaches about 3.5 m to each side, so the line runs off both edges and column 5
  // is on it.
  line->SetPositions({{-5, -0.5f, 4}, {5, -0.5f, 4}});  // across the lower half
  line->startWidth = line->endWidth = 0.3f;
  line->startColor = line->endColor = Color::green();
  auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  sparks->transform()->SetPosition({0, 0.6f, 4});
  // Without speed the particle stays at the emitter, and with emission off the one from Emit is
  // the only one, so its pixel is known.
  sparks->main.startSpeed = 0;
  sparks->main.startColor = Color::red();
  sparks->main.startSize = 0.5f;
  sparks->emission.enabled = false;
  sparks->Emit(1);
  const Texture2D& f = Frame();
  // 4 m away at 60 degrees the view is 4.6 m tall: 0.5 m is about 7 pixels of 64.
  const int lineY = kH / 2 - 7, sparkY = kH / 2 + 8;
  Rgb onLine = At(f, 5, lineY), onSpark = At(f, kW / 2, sparkY);
  EXPECT_EQ(onLine.g, 255);
  EXPECT_EQ(onLine.r, 0);
  EXPECT_EQ(onSpark.r, 255);
  EXPECT_EQ(onSpark.g, 0);
  // The line is about 4 pixels thick and the spark 7, so the centre row between them stays empty.
  EXPECT_TRUE(IsSky(At(f, kW / 2, kH / 2)));
  EXPECT_TRUE(IsSky(At(f, 5, kH - 3)));
}

TEST_F(OffscreenRender, UiTextAppearsInsideItsRectangleOnly) {
  MakeCamera("Cam", {0, 0, 0}, kSky);
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform* r = MakeRect("Label", canvas, 4, 4, 40, 24);
  auto* text = r->gameObject()->AddComponent<Text>();
  text->text = "Hi";
  text->fontSize = 20;
  text->color = Color::white();
  const Texture2D& f = Frame();
  // Only a minimum is asked for, since the exact count depends on the letter shapes.
  EXPECT_GT(NonSkyPixels(f, 4, 4, 44, 28), 10);
  // The rectangle ends at row 28 and column 44; the two checks leave a margin of 2 pixels beyond
  // it.
  EXPECT_EQ(NonSkyPixels(f, 0, 30, kW, kH), 0);
  EXPECT_EQ(NonSkyPixels(f, 46, 0, kW, kH), 0);
}

// An outline draws the letters again in its colour around them; without one no such pixel shows.
TEST_F(OffscreenRender, OutlinedTextGetsADarkRimAroundItsLetters) {
  MakeCamera("Cam", {0, 0, 0}, kSky);
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform* r = MakeRect("Label", canvas, 4, 4, 80, 40);
  auto* text = r->gameObject()->AddComponent<Text>();
  text->text = "HUD";
  text->fontSize = 28;
  text->color = Color::white();
  text->alignment = TextAnchor::MiddleCenter;
  auto darkPixels = [&](const Texture2D& f) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgb c = At(f, x, y);
        // Edges of white letters blend towards white and never get darker than the sky, so only
        // the outline can pass these limits. A pixel half black and half sky, about 13, 26, 77, is
        // not counted.
        n += c.r < 10 && c.g < 20 && c.b < 40;
      }
    return n;
  };
  EXPECT_EQ(darkPixels(Frame()), 0);
  auto* outline = r->gameObject()->AddComponent<Outline>();
  outline->effectColor = Color::black();
  outline->effectDistance = {2, -2};
  const Texture2D& f = Frame();
  EXPECT_GT(darkPixels(f), 20);
  // The label's top is at 4 + 40 = 44, and the outline reaches 2 pixels further, to 46.
  EXPECT_EQ(NonSkyPixels(f, 0, 46, kW, kH), 0) << "the rim stays near the letters";
  outline->SetEnabled(false);
  EXPECT_EQ(darkPixels(Frame()), 0);
}

TEST_F(OffscreenRender, ImagesFillTheirShareAndHiddenGroupsDrawNothing) {
  MakeCamera("Cam", {0, 0, 0}, kSky);
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform* r = MakeRect("Bar", canvas, 0, 0, kW, kH);
  auto* image = r->gameObject()->AddComponent<Image>();
  image->color = Color::yellow();
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->SetFillAmount(0.5f);
  const Texture2D& f = Frame();
  // Half of 96 columns is 48. Columns 47 and 48, on either side of the edge, are left out, so 47 *
  // 64 = 3008 pixels must be filled.
  EXPECT_EQ(NonSkyPixels(f, 0, 0, kW / 2 - 1, kH), (kW / 2 - 1) * kH);
  EXPECT_EQ(NonSkyPixels(f, kW / 2 + 1, 0, kW, kH), 0);

  // The group sits on the canvas, not on the image, so its alpha has to reach the children.
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  EXPECT_EQ(NonSkyPixels(Frame(), 0, 0, kW, kH), 0);
}

TEST_F(OffscreenRender, AdPanelsAreDrawnOnTopAndClicksOnThemPressThem) {
  MakeCamera("Cam", {0, 0, 0}, kSky);
  int presses = 0;
  AdPanel banner;
  banner.kind = AdPanelKind::Banner;
  banner.size = AdSize::SmartBanner;  // the full width, 50 pixels tall
  banner.position = AdPosition::Bottom;
  // The callback writes to a local counter, so the panel should not stay open beyond this test.
  const int id = AdOverlay::Open(banner, [&](bool) { ++presses; });
  const Texture2D& f = Frame();
  // The banner takes the lowest 50 of 64 rows: row 3 is on it and row 61 is above it.
  EXPECT_FALSE(IsSky(At(f, 3, 3)));
  EXPECT_TRUE(IsSky(At(f, 3, kH - 3)));

  auto click = [](int x, int y) {
    // The event only waits in SDL's queue; the click takes effect in the next tick.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;  // window pixels from the top
    SDL_PushEvent(&e);
  };
  click(kW / 2, 2);  // above the banner
  rt.Tick();
  EXPECT_EQ(presses, 0);
  // Counted from the top this is row 59, which is 4 rows above the bottom edge and so on the
  // banner.
  click(kW / 2, kH - 5);
  rt.Tick();
  EXPECT_EQ(presses, 1);
  AdOverlay::Remove(id);
  EXPECT_TRUE(IsSky(At(Frame(), 3, 3)));
}

// Keeps each pause notice in order, so a repeated one shows up as an extra entry.
class PauseProbe : public Behaviour {
  ENGINE_COMPONENT(PauseProbe, Behaviour)

 public:
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
ENGINE_REGISTER(PauseProbe) {}

TEST_F(OffscreenRender, FocusLossPausesOnceAndFocusBackResumes) {
  auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
  rt.Tick();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event, so the same struct can be changed and pushed again. Both
  // events are waiting when the next tick runs.
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;  // the same pause: not sent twice
  SDL_PushEvent(&e);
  rt.Tick();
  EXPECT_EQ(probe->pauses, std::vector<bool>{true});
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  rt.Tick();
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

}  // namespace
#else
// Keeps the suite visible as skipped in builds without the backend, instead of silently absent.
TEST(OffscreenRender, NeedsTheDesktopBackend) { GTEST_SKIP() << "this build has no desktop backend"; }
#endif
