/*
 * Feeds malformed JSON files to the loaders of TerrainData and Material and checks that each is
 * refused as a whole. Every case is a file text paired with the start of the expected message;
 * ExpectRefused writes the text into temporary content, asks AssetCache for it and checks the
 * outcome. A wrong value must end in a null asset and an error that leads to the file and the
 * field, not in an exception.
 */
#include <gtest/gtest.h>

#include "TempContent.h"
#include "engine/render/Material.h"
#include "engine/render/TerrainData.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

struct Case {
  std::string text;
  const char* field;  // the error names the file, then this
};

// Each file has one value of the wrong kind: refused whole (no asset), the error naming the file
// and the field; none may throw out of the loader.
template <class Asset>
void ExpectRefused(const TempContent& content, const char* folder, const std::vector<Case>& cases) {
  int i = 0;
  for (const auto& c : cases) {
    // Every case gets a path of its own, such as terrains/kind0.json, so no lookup can be answered
    // by the result for an earlier case.
    const std::string path = std::string(folder) + "/kind" + std::to_string(i++) + ".json";
    content.Write(path, c.text);
    std::string error;
    std::shared_ptr<Asset> loaded;
    ASSERT_NO_THROW(loaded = AssetCache<Asset>::Find(path, error)) << c.text;
    EXPECT_EQ(loaded, nullptr) << c.text;
    // The path and the field must stand together, as in "terrains/kind0.json: alphamapWidth:
    // expected a whole number". The message may go on after that, so a case can give just its
    // beginning.
    EXPECT_NE(error.find(path + ": " + c.field), std::string::npos) << "wanted \"" << c.field << "\" in: " << error;
  }
}

TEST(DataFileKinds, TerrainDataRefusesWrongKinds) {
  TempContent content;
  Runtime rt;
  // Besides plain wrong types, the numbers probe each limit: 2147483648 is one more than an int
  // holds, 9.3e18 is just beyond 64 bits, 1e300 fits a double but not a float, and 1e400 does not
  // even fit a double, so the parser rejects the document before any field is looked at. A width
  // of 0 is the right kind but out of range. The 200,000 nested lists must be stopped by the depth
  // limit, since following them all could exhaust the stack.
  ExpectRefused<TerrainData>(content, "terrains",
                             {{R"({"alphamapWidth": "wide"})", "alphamapWidth: expected a whole number"},
                              {R"({"alphamapHeight": 1.5})", "alphamapHeight: expected a whole number"},
                              {R"({"alphamapWidth": 1e12})", "alphamapWidth: expected a whole number"},
                              {R"({"alphamapWidth": 1e30})", "alphamapWidth: expected a whole number that fits an int, got the number 1e+30"},
                              {R"({"alphamapHeight": -1e30})", "alphamapHeight: expected a whole number that fits an int"},
                              {R"({"alphamapWidth": 9.3e18})", "alphamapWidth: expected a whole number that fits an int"},
                              {R"({"alphamapWidth": 2147483648})", "alphamapWidth: expected a whole number that fits an int"},
                              {R"({"alphamapWidth": 1e400})", "not a JSON document (number overflow"},
                              {R"({"alphamapWidth": [64]})", "alphamapWidth: expected a whole number that fits an int, got a list"},
                              {R"({"alphamapHeight": {}})", "alphamapHeight: expected a whole number that fits an int, got an object"},
                              {R"({"alphamapHeight": null})", "alphamapHeight: expected a whole number that fits an int, got null"},
                              {R"({"alphamapWidth": true})", "alphamapWidth: expected a whole number that fits an int, got true or false"},
                              {R"({"alphamapWidth": 0})", "alphamap size must be 1 to 4096"},
                              {R"({"size": [1, "2", 3]})", "size: expected [x, y, z]"},
                              {R"({"weights": [1e300]})", "weights[0]: expected a number that fits a float"},
                              {R"({"layers": [{"diffuseTexture": 5}]})", "layers[0]: expected {\"diffuseTexture\": path}"},
                              {"{\"size\": " + std::string(200000, '[') + std::string(200000, ']') + "}", "nested deeper than 256 levels"}});
}

TEST(DataFileKinds, MaterialsRefuseWrongKinds) {
  TempContent content;
  Runtime rt;
  // Entries inside a group are named with it, as in floats._Glossiness. The last text opens 300
  // lists and closes none; the depth limit of 256 is passed before the text ends, so the error is
  // about nesting and not about the missing brackets.
  ExpectRefused<Material>(content, "materials",
                          {{R"({"renderQueue": "late"})", "renderQueue: expected a whole number"},
                           {R"({"renderQueue": 5000000000})", "renderQueue: expected a whole number that fits an int"},
                           {R"({"floats": 0.5})", "floats: expected an object"},
                           {R"({"colors": [1, 1, 1]})", "colors: expected an object"},
                           {R"({"textures": "textures/a.png"})", "textures: expected an object"},
                           {R"({"floats": {"_Glossiness": 1e300}})", "floats._Glossiness: expected a number that fits a float"},
                           {R"({"color": [1, "red", 0]})", "color: expected [r, g, b]"},
                           {R"({"shader": 1})", "shader: expected a name"},
                           {R"({"renderQueue": 1e30})", "renderQueue: expected a whole number that fits an int"},
                           {R"({"renderQueue": 2.5})", "renderQueue: expected a whole number that fits an int, got the number 2.5"},
                           {std::string(300, '['), "nested deeper than 256 levels"}});
}

}  // namespace
