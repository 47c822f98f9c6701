/*
 * Writes small images and JSON files into a temporary content folder and loads them through the
 * asset caches, the scene builder and renderers. Get is used where a load should succeed and Find
 * where it should fail, since Find hands back the reason as text. The central rule is sharing: one
 * path gives one object, and a renderer gets its own copy when material() is called, leaving the
 * shared one as it was. A scene dump tells the two apart, writing a path for the first and a
 * runtime name for the second.
 */
#include <gtest/gtest.h>

#include "TempContent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

using namespace engine;

namespace {

// Encodes a w by h RGBA image in memory with red set to r and the other channels at 255. PNG is
// lossless, so a test can expect to read back exactly the byte it put in.
std::vector<unsigned char> Png(int w, int h, unsigned char r) {
  std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 255);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = r;
  std::vector<unsigned char> out;
  // The writer takes a plain function pointer, so the lambda cannot capture and reaches out
  // through ctx. It appends, which keeps the result right however many pieces the data arrives in.
  stbi_write_png_to_func([](void* ctx, void* data, int size) {
    auto* o = static_cast<std::vector<unsigned char>*>(ctx);
    o->insert(o->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  }, &out, w, h, 4, px.data(), w * 4);
  return out;
}

// Members are constructed in order before SetUp runs: the folder becomes the content root, the
// Runtime starts, then the files are written. Destruction is the reverse, so the Runtime is gone
// before its folder is deleted.
struct MaterialTest : ::testing::Test {
  TempContent content;
  Runtime rt;
  void SetUp() override {
    content.WriteBytes("textures/crate.png", Png(4, 2, 200));
    content.Write("materials/crate.json",
                  R"({"shader": "Standard", "color": [1, 0.5, 0.25], "mainTexture": "textures/crate.png",
                      "floats": {"_Glossiness": 0.2}, "mainTextureScale": [2, 3], "mainTextureOffset": [0.5, 0]})");
    Log::Clear();
  }
};

TEST_F(MaterialTest, FileLoadsOnceAndIsSharedUntilARendererAsksForItsOwn) {
  std::shared_ptr<Material> shared = AssetCache<Material>::Get("materials/crate.json");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared, AssetCache<Material>::Get("materials/crate.json"));
  // The file gives three colour numbers, and alpha is filled in as 1.
  EXPECT_EQ(shared->color(), Color(1, 0.5f, 0.25f, 1));
  EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.2f);
  EXPECT_EQ(shared->mainTextureScale, Vector2(2, 3));
  EXPECT_EQ(shared->mainTextureOffset, Vector2(0.5f, 0));
  ASSERT_NE(shared->mainTexture(), nullptr);
  EXPECT_EQ(shared->mainTexture()->width, 4);
  EXPECT_EQ(shared->mainTexture()->height, 2);
  EXPECT_EQ(shared->mainTexture()->Pixel(0, 0)[0], 200);

  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // This getter changes the renderer: it copies the material, puts the copy in the place of the
  // shared one and returns it. Code that only wants to read should call sharedMaterial().
  std::shared_ptr<Material> own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "crate (Instance)");
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  EXPECT_EQ(a->sharedMaterial(), own) << "the renderer now draws with its copy";
  own->SetColor(Color::red());
  EXPECT_EQ(b->sharedMaterial()->color(), Color(1, 0.5f, 0.25f, 1)) << "other renderers keep the file's values";
  EXPECT_EQ(shared->color(), Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(own->mainTexture(), shared->mainTexture()) << "copies share textures";
}

TEST_F(MaterialTest, SceneFilesNameMaterialsByPathAndDumpThePathBack) {
  Scene scene("Test");
  SceneBuilder builder("test.json", scene);
  ASSERT_TRUE(builder.BuildAll(R"({"objects": [{"id": 1, "name": "Crate", "components": [
      {"type": "MeshFilter", "mesh": "Cube"},
      {"type": "MeshRenderer", "materials": ["materials/crate.json", null]}]}]})"))
      << builder.error();
  auto* r = builder.roots()[0]->GetComponent<MeshRenderer>();
  // The null entry keeps its slot, so the list has two elements and later indexes would not shift.
  ASSERT_EQ(r->sharedMaterials.size(), 2u);
  EXPECT_EQ(r->sharedMaterials[0], AssetCache<Material>::Get("materials/crate.json"));
  EXPECT_EQ(r->sharedMaterials[1], nullptr);
  const FieldInfo* f = MeshRenderer::StaticType().FindField("materials");
  ASSERT_NE(f, nullptr);
  // A dump context that cannot name any object. The expected output does not depend on it, because
  // materials are written by path or by runtime name.
  struct NoNames : DumpContext {
    nlohmann::json NameObject(const Object*) override { return nullptr; }
  } dump;
  EXPECT_EQ(f->write(static_cast<Renderer*>(r), dump), nlohmann::json::parse(R"(["materials/crate.json", null])"));
  // Called for its side effect: slot 0 now holds a copy that came from no file, so the dump falls
  // back to the copy's name.
  r->material();
  // The raw string needs the j delimiter because its text contains a closing bracket followed by a
  // quote, which would end a plain one early.
  EXPECT_EQ(f->write(static_cast<Renderer*>(r), dump)[0], nlohmann::json::parse(R"j({"runtime": "crate (Instance)"})j"));
}

TEST_F(MaterialTest, BadMaterialFilesAreRefusedWithTheFieldNamed) {
  // Pairs a file's text with a fragment its error must contain. Errors inside a value also give
  // the place: [1] is the second number of the offset, and floats._Glossiness is a key inside
  // floats.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"color": [1, 0]})", "color: expected [r, g, b]"},
      {R"({"mainTexture": "textures/missing.png"})", "mainTexture: cannot open textures/missing.png"},
      {R"({"shine": 1})", "unknown field \"shine\""},
      {R"({"floats": {"_Glossiness": "high"}})", "floats._Glossiness: expected a number"},
      {R"({"mainTextureScale": [4]})", "mainTextureScale: expected a list of 2 numbers"},
      {R"({"mainTextureOffset": [0, "half"]})", "mainTextureOffset: [1]: expected a number"},
  };
  int i = 0;
  for (const auto& c : cases) {
    // Each case gets its own path, bad0.json to bad6.json, so no case can meet a result cached for
    // an earlier one.
    std::string path = "materials/bad" + std::to_string(i++) + ".json";
    content.Write(path, c.text);
    std::string error;
    EXPECT_EQ(AssetCache<Material>::Find(path, error), nullptr) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the error begins with the path.
    EXPECT_EQ(error.rfind(path, 0), 0u) << "the file comes first: " << error;
  }
  // The .png name is not enough: the bytes themselves have to decode as an image.
  content.Write("textures/junk.png", "not an image");
  std::string error;
  EXPECT_EQ(TextureCache::Find("textures/junk.png", error), nullptr);
  EXPECT_NE(error.find("not a PNG or JPEG image"), std::string::npos) << error;
  // The path is refused for leaving the folder, not for being absent, although the test writes no
  // such file.
  EXPECT_EQ(AssetCache<Material>::Find("../outside.json", error), nullptr);
  EXPECT_NE(error.find("may not leave the content folder"), std::string::npos) << error;
}

TEST_F(MaterialTest, AMissingAssetInASceneFileFailsTheLoadNamingIt) {
  Scene scene("Test");
  SceneBuilder builder("test.json", scene);
  // A path that cannot be loaded fails the whole build, whereas an explicit null in the list is
  // accepted as an empty slot.
  EXPECT_FALSE(builder.BuildAll(R"({"objects": [{"id": 1, "name": "Crate", "components": [
      {"type": "MeshRenderer", "materials": ["materials/none.json"]}]}]})"));
  EXPECT_NE(builder.error().find("cannot load material \"materials/none.json\""), std::string::npos) << builder.error();
}

TEST_F(MaterialTest, TexturesAreSharedByPathAndSpritesWrapWholeImages) {
  std::shared_ptr<Texture2D> tex = TextureCache::Get("textures/crate.png");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex, TextureCache::Get("textures/crate.png")) << "decoded once";
  EXPECT_EQ(TextureCache::PathOf(tex.get()), "textures/crate.png");
  // An image path can also be asked for as a sprite. The sprite uses the cached texture, its
  // rectangle covers the whole 4 by 2 image, and its name is the file name without folder or
  // extension.
  std::shared_ptr<Sprite> s = AssetCache<Sprite>::Get("textures/crate.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture, tex);
  EXPECT_EQ(s->rect, Rect(0, 0, 4, 2));
  EXPECT_EQ(s->name, "crate");
  auto made = std::make_shared<Texture2D>();
  made->width = made->height = 2;
  // 2 by 2 pixels of 4 bytes each make 16.
  made->pixels.assign(16, 255);
  auto icon = Sprite::Create(made, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 40);
  EXPECT_FLOAT_EQ(icon->pixelsPerUnit, 40.0f);
  EXPECT_EQ(TextureCache::PathOf(made.get()), "") << "made in code";
}

}  // namespace
