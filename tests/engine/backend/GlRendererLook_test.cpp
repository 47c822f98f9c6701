#include <gtest/gtest.h>

#ifdef SHOOTER_HAS_DESKTOP
#include <stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/io/ImageDecoder.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"

namespace {
using namespace engine;

constexpr int kLookW = 96, kLookH = 64;

struct LookRgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

class RendererLook : public ::testing::Test {
 protected:
  void SetUp() override { Start(kLookW, kLookH); }
  void Start(int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopOptions o;
    o.width = w;
    o.height = h;
    o.audio = false;
    backend = std::make_unique<DesktopBackend>(rt, o);
    std::string error;
    if (!backend->Start(error)) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
  }
  void TearDown() override { backend.reset(); }

  Camera* MakeCamera(Vector3 at, Vector3 euler) {
    auto* go = GameObject::Create("Cam");
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(Quaternion::Euler(euler));
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    return cam;
  }
  MeshRenderer* MakeBox(Vector3 at, Vector3 scale, Color color, const char* shader = "Standard",
                        PrimitiveType mesh = PrimitiveType::Cube) {
    auto* go = GameObject::Create("Box");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = go->AddComponent<MeshRenderer>();
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->SetColor(color);
    r->SetSharedMaterial(m);
    return r;
  }
  Light* MakeSun(Vector3 euler, LightShadows shadows) {
    auto* go = GameObject::Create("Sun");
    go->transform()->SetRotation(Quaternion::Euler(euler));
    auto* l = go->AddComponent<Light>();
    l->type = LightType::Directional;
    l->shadows = shadows;
    return l;
  }
  const Texture2D& Frame() {
    backend->RequestCapture();
    rt.Tick();
    return backend->capture();
  }
  // The pixel a world point lands on (x from the left, y from the bottom).
  static LookRgb At(const Texture2D& t, const Camera& cam, Vector3 world) {
    const Vector3 s = cam.WorldToScreenPoint(world);
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < t.width && y < t.height) << x << "," << y;
    const uint8_t* p = t.Pixel(std::clamp(x, 0, t.width - 1), t.height - 1 - std::clamp(y, 0, t.height - 1));
    return {p[0], p[1], p[2]};
  }

  Runtime rt;
  std::unique_ptr<DesktopBackend> backend;
};

// A floor seen from above and behind, the sun straight down, a box hovering over the right.
TEST_F(RendererLook, TheSunsShadowDarkensTheFloorUnderABoxOnlyWhenShadowsAreOn) {
  struct Case {
    int quality;
    LightShadows shadows;
    bool shadowed;
  } cases[] = {{2, LightShadows::Soft, true},
               {1, LightShadows::Soft, true},   // hard-only quality: still a shadow
               {2, LightShadows::None, false},  // the light casts none
               {0, LightShadows::Hard, false}};  // the lowest quality draws none
  Camera* cam = MakeCamera({0, 6, -6}, {45, 0, 0});
  MakeBox({0, -0.5f, 0}, {20, 1, 20}, Color::white());
  MakeBox({2, 1.5f, 0}, {1, 1, 1}, Color::white());
  Light* sun = MakeSun({90, 0, 0}, LightShadows::Soft);
  for (const Case& c : cases) {
    QualitySettings::SetQualityLevel(c.quality);
    sun->shadows = c.shadows;
    const Texture2D& f = Frame();
    const LookRgb lit = At(f, *cam, {-2, 0, 0}), under = At(f, *cam, {2, 0, 0});
    if (c.shadowed) {
      EXPECT_GE(lit.sum() - under.sum(), 3 * 80) << "quality " << c.quality << ": " << lit.r << " vs " << under.r;
      EXPECT_GT(under.r, 40) << "the ambient term still lights the shadow";
    } else {
      EXPECT_NEAR(lit.sum(), under.sum(), 9) << "quality " << c.quality;
    }
  }
}

// More casters of one mesh than one instanced shadow draw holds, and another mesh among them:
// each still casts its own shadow, and the floor between them stays lit.
TEST_F(RendererLook, EveryCasterCastsItsShadowHoweverManyShareAMesh) {
  QualitySettings::SetQualityLevel(1);
  Camera* cam = MakeCamera({0, 6, -6}, {45, 0, 0});
  MakeBox({0, -0.5f, 0}, {20, 1, 20}, Color::white());
  MakeSun({90, 0, 0}, LightShadows::Hard);
  // Cubes 0, 31, 32 and 39 over the row; the rest fill the batches out of the way.
  const float rowX[] = {-4, -2, 0, 2};
  const int rowIndex[] = {0, 31, 32, 39};
  int next = 0;
  for (int i = 0; i < 40; ++i) {
    const bool inRow = next < 4 && rowIndex[next] == i;
    MakeBox(inRow ? Vector3{rowX[next++], 3, 0} : Vector3{0, 3, 5}, {1, 1, 1}, Color::white());
    if (i == 10) MakeBox({4, 3, 0}, {1, 1, 1}, Color::white(), "Standard", PrimitiveType::Sphere);
  }
  const Texture2D& f = Frame();
  for (float x : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) {
    const LookRgb lit = At(f, *cam, {x + 1, 0, 0}), under = At(f, *cam, {x, 0, 0});
    EXPECT_GE(lit.sum() - under.sum(), 3 * 80) << "no shadow under x " << x << ": " << lit.r << " vs " << under.r;
  }
}

// Forty boxes of one material, more than one instanced draw holds: each is drawn where it
// stands and lit by its own turn, like a box of a material of its own. Box i stands 10 + i / 100
// metres from the camera, so i is also its place in the near-first order the draws take.
TEST_F(RendererLook, BoxesSharingAMaterialEachDrawAtTheirOwnPlaceAndTurn) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  MakeSun({0, 45, 0}, LightShadows::None);  // towards +x +z: lights faces looking -x -z fully
  auto shared = std::make_shared<Material>(Shader::Find("Standard"));
  shared->SetColor(Color::white());
  auto along = [](float degrees, float distance, float height) {
    const float a = degrees * 3.14159265f / 180.0f, flat = std::sqrt(distance * distance - height * height);
    return Vector3{flat * std::sin(a), height, flat * std::cos(a)};
  };
  const float rowDegrees[] = {-32, -16, 0, 16};
  const int rowIndex[] = {0, 31, 32, 39};
  const int turnedIndex = 33;
  const Quaternion turn = Quaternion::Euler({0, 45, 0});
  std::vector<Vector3> row;
  Vector3 turnedAt;
  int next = 0;
  for (int i = 0; i < 40; ++i) {
    const float distance = 10 + i / 100.0f;
    const bool inRow = next < 4 && rowIndex[next] == i;
    Vector3 at = along(-30.0f + 1.5f * i, distance, 4);  // out of the way, in view
    if (inRow) row.push_back(at = along(rowDegrees[next++], distance, 0));
    if (i == turnedIndex) turnedAt = at = along(26, distance, 0);
    const bool big = inRow || i == turnedIndex;  // the others large enough not to be drawn coarse
    MeshRenderer* box = MakeBox(at, big ? Vector3{1, 1, 1} : Vector3{0.8f, 0.8f, 0.8f}, Color::white());
    box->SetSharedMaterial(shared);
    if (i == turnedIndex) box->transform()->SetRotation(turn);
  }
  const Vector3 aloneAt = along(35, 10, 0);
  MakeBox(aloneAt, {1, 1, 1}, Color::white())->transform()->SetRotation(turn);
  const Texture2D& f = Frame();
  for (size_t k = 0; k < row.size(); ++k) {
    EXPECT_GT(At(f, *cam, row[k] - Vector3{0, 0, 0.5f}).sum(), 3 * 60) << "no box " << rowIndex[k];
    if (k + 1 < row.size()) {
      EXPECT_EQ(At(f, *cam, along((rowDegrees[k] + rowDegrees[k + 1]) / 2, 10, 0)).sum(), 0)
          << "something beside box " << rowIndex[k];
    }
  }
  // The face of the turned boxes that looks at the sun.
  const Vector3 face{-0.354f, 0, -0.354f};
  const LookRgb turned = At(f, *cam, turnedAt + face), own = At(f, *cam, aloneAt + face);
  const LookRgb straight = At(f, *cam, row[2] - Vector3{0, 0, 0.5f});
  EXPECT_NEAR(turned.sum(), own.sum(), 6) << turned.r << " vs " << own.r;
  EXPECT_GT(turned.sum(), straight.sum() + 3 * 10) << "the turned face meets the sun squarely";
}

// Closed meshes lose their back faces; a mirrored one (a negative scale) turns its triangles the
// other way round and must still show its outside, lit as it is unmirrored.
TEST_F(RendererLook, MirroredMeshesShowTheirOutsideAsTheyDoUnmirrored) {
  Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
  MakeSun({30, 20, 0}, LightShadows::None);
  const PrimitiveType meshes[] = {PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Capsule, PrimitiveType::Cylinder};
  std::vector<MeshRenderer*> shapes;
  for (int k = 0; k < 4; ++k) shapes.push_back(MakeBox({-3.0f + 2.0f * k, 0, 0}, {1, 0.5f, 1}, Color::white(), "Standard", meshes[k]));
  // A point on the near side, left of the middle, where the outside faces the sun.
  auto seen = [&](const Texture2D& f, int k) { return At(f, *cam, {-3.2f + 2.0f * k, 0, -0.3f}); };
  std::vector<LookRgb> plain;
  const Texture2D& before = Frame();
  for (int k = 0; k < 4; ++k) plain.push_back(seen(before, k));
  for (MeshRenderer* shape : shapes) shape->transform()->SetLocalScale({-1, 0.5f, 1});
  const Texture2D& after = Frame();
  for (int k = 0; k < 4; ++k) {
    const LookRgb mirrored = seen(after, k);
    EXPECT_GT(plain[static_cast<size_t>(k)].sum(), 3 * 60) << "mesh " << static_cast<int>(meshes[k]);
    EXPECT_NEAR(plain[static_cast<size_t>(k)].sum(), mirrored.sum(), 6)
        << "mesh " << static_cast<int>(meshes[k]) << ": " << plain[static_cast<size_t>(k)].r << " vs " << mirrored.r;
  }
}

// A spot 3 m over the floor pointing down: its 40 degree cone lights a circle of about 1.1 m.
TEST_F(RendererLook, ASpotLightsInsideItsConeOnlyAndAPointLightAllAround) {
  Camera* cam = MakeCamera({0, 6, -6}, {45, 0, 0});
  MakeBox({0, -0.5f, 0}, {20, 1, 20}, Color::white());
  auto* go = GameObject::Create("Lamp");
  go->transform()->SetPosition({0, 3, 0});
  go->transform()->SetRotation(Quaternion::Euler({90, 0, 0}));
  auto* lamp = go->AddComponent<Light>();
  lamp->type = LightType::Spot;
  lamp->spotAngle = 40;
  lamp->range = 10;
  const Texture2D& spot = Frame();
  const LookRgb centre = At(spot, *cam, {0, 0, 0}), outside = At(spot, *cam, {2.5f, 0, 0});
  EXPECT_GE(centre.sum() - outside.sum(), 3 * 60) << centre.r << " vs " << outside.r;
  lamp->type = LightType::Point;
  const Texture2D& point = Frame();
  EXPECT_GE(At(point, *cam, {2.5f, 0, 0}).sum() - outside.sum(), 3 * 30) << "a point light has no cone";
}

TEST_F(RendererLook, FogTurnsFarObjectsTowardsTheFogColourAndLeavesNearOnesAlone) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  MakeBox({-0.8f, 0, 3}, {0.6f, 0.6f, 0.6f}, Color::white(), "Unlit/Color");
  MakeBox({14, 0, 40}, {12, 12, 12}, Color::white(), "Unlit/Color");
  auto* settings = GameObject::Create("Render Settings")->AddComponent<RenderSettings>();
  settings->fogColor = Color::blue();
  settings->fogStartDistance = 5;
  settings->fogEndDistance = 50;
  const Texture2D& clear = Frame();
  const LookRgb farClear = At(clear, *cam, {14, 0, 34});
  EXPECT_GT(farClear.r, 250) << "fog is off by default";

  settings->fog = true;
  const Texture2D& f = Frame();
  const LookRgb nearBox = At(f, *cam, {-0.8f, 0, 2.7f}), farBox = At(f, *cam, {14, 0, 34});
  EXPECT_GT(nearBox.r, 250);
  EXPECT_GT(nearBox.b, 250);
  EXPECT_LT(farBox.r, 200) << "34 m into 5..50 m of fog";
  EXPECT_GT(farBox.r, 40) << "but not all the way";
  EXPECT_GT(farBox.b, 250);

  settings->fogEndDistance = 30;  // now wholly inside the fog
  const LookRgb drowned = At(Frame(), *cam, {14, 0, 34});
  EXPECT_LT(drowned.r, 8);
  EXPECT_GT(drowned.b, 250);
}

// A 4 x 4 texture: white, black, black, white columns. Along u it is dark in the middle half.
TEST_F(RendererLook, ATiledTextureRepeatsAtTheMaterialsScaleFromItsOffset) {
  auto image = std::make_shared<Texture2D>();
  image->width = image->height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t v = x == 1 || x == 2 ? 0 : 255;
      image->pixels.insert(image->pixels.end(), {v, v, v, 255});
    }
  struct Case {
    float scale, offset;
    int bands;  // changes between dark and bright across the quad
    bool startsDark;
  } cases[] = {{1, 0, 2, false}, {3, 0, 6, false}, {3, 0.5f, 6, true}, {2, 0.5f, 4, true}};
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  MeshRenderer* quad = MakeBox({0, 0, 2}, {2, 1, 1}, Color::white(), "Unlit/Texture", PrimitiveType::Quad);
  std::shared_ptr<Material> m = quad->sharedMaterial();
  m->SetMainTexture(image);
  const int left = static_cast<int>(cam->WorldToScreenPoint({-1, 0, 2}).x) + 2;
  const int right = static_cast<int>(cam->WorldToScreenPoint({1, 0, 2}).x) - 2;
  ASSERT_GT(right - left, 40);
  for (const Case& c : cases) {
    m->mainTextureScale = {c.scale, 1};
    m->mainTextureOffset = {c.offset, 0};
    const Texture2D& f = Frame();
    auto dark = [&](int x) { return f.Pixel(x, kLookH / 2)[0] < 128; };
    int bands = 0;
    for (int x = left + 1; x <= right; ++x) bands += dark(x) != dark(x - 1);
    EXPECT_EQ(bands, c.bands) << "scale " << c.scale << " offset " << c.offset;
    EXPECT_EQ(dark(left), c.startsDark) << "scale " << c.scale << " offset " << c.offset;
  }
}

// The Sample scene against a picture kept next to this test. After a deliberate change of the
// look, write it again with SHOOTER_UPDATE_GOLDEN=1 and look at it before committing.
TEST_F(RendererLook, TheSampleSceneLooksAsItsGoldenPicture) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Sample"));
  for (int i = 0; i < 3; ++i) rt.Tick();
  const Texture2D& f = Frame();
  const std::string golden = std::string(SHOOTER_TEST_DIR) + "/golden/Sample.png";
  if (std::getenv("SHOOTER_UPDATE_GOLDEN")) {
    ASSERT_TRUE(stbi_write_png(golden.c_str(), f.width, f.height, 4, f.pixels.data(), f.width * 4));
    GTEST_SKIP() << "wrote " << golden;
  }
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << "no golden picture at " << golden;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const std::optional<Texture2D> want = ImageDecoder::Decode(bytes, error);
  ASSERT_TRUE(want) << error;
  ASSERT_EQ(want->width, f.width);
  ASSERT_EQ(want->height, f.height);
  // Rasterisers differ in the last bit and along edges: a few levels a pixel, a few pixels off.
  int off = 0;
  for (size_t i = 0; i < f.pixels.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(f.pixels[i + c]) - int(want->pixels[i + c])) > 12) {
        ++off;
        break;
      }
  EXPECT_LE(off, f.width * f.height / 100) << off << " pixels differ from " << golden;
}

}  // namespace
#else
TEST(RendererLook, NeedsTheDesktopBackend) { GTEST_SKIP() << "this build has no desktop backend"; }
#endif
