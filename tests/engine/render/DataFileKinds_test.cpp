#include <gtest/gtest.h>

#include "TempContent.h"
#include "engine/render/Material.h"
#include "engine/render/TerrainData.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

struct Case {
  const char* text;
  const char* field;  // the error names the file, then this
};

// Each file has one value of the wrong kind: refused whole (no asset), the error naming the file
// and the field; none may throw out of the loader.
template <class Asset>
void ExpectRefused(const TempContent& content, const char* folder, const std::vector<Case>& cases) {
  int i = 0;
  for (const auto& c : cases) {
    const std::string path = std::string(folder) + "/kind" + std::to_string(i++) + ".json";
    content.Write(path, c.text);
    std::string error;
    std::shared_ptr<Asset> loaded;
    ASSERT_NO_THROW(loaded = AssetCache<Asset>::Find(path, error)) << c.text;
    EXPECT_EQ(loaded, nullptr) << c.text;
    EXPECT_NE(error.find(path + ": " + c.field), std::string::npos) << "wanted \"" << c.field << "\" in: " << error;
  }
}

TEST(DataFileKinds, TerrainDataRefusesWrongKinds) {
  TempContent content;
  Runtime rt;
  ExpectRefused<TerrainData>(content, "terrains",
                             {{R"({"alphamapWidth": "wide"})", "alphamapWidth: expected a whole number"},
                              {R"({"alphamapHeight": 1.5})", "alphamapHeight: expected a whole number"},
                              {R"({"alphamapWidth": 1e12})", "alphamapWidth: expected a whole number"},
                              {R"({"size": [1, "2", 3]})", "size: expected [x, y, z]"},
                              {R"({"weights": [1e300]})", "weights[0]: expected a number that fits a float"},
                              {R"({"layers": [{"diffuseTexture": 5}]})", "layers[0]: expected {\"diffuseTexture\": path}"}});
}

TEST(DataFileKinds, MaterialsRefuseWrongKinds) {
  TempContent content;
  Runtime rt;
  ExpectRefused<Material>(content, "materials",
                          {{R"({"renderQueue": "late"})", "renderQueue: expected a whole number"},
                           {R"({"renderQueue": 5000000000})", "renderQueue: expected a whole number that fits an int"},
                           {R"({"floats": 0.5})", "floats: expected an object"},
                           {R"({"colors": [1, 1, 1]})", "colors: expected an object"},
                           {R"({"textures": "textures/a.png"})", "textures: expected an object"},
                           {R"({"floats": {"_Glossiness": 1e300}})", "floats._Glossiness: expected a number that fits a float"},
                           {R"({"color": [1, "red", 0]})", "color: expected [r, g, b]"},
                           {R"({"shader": 1})", "shader: expected a name"}});
}

}  // namespace
