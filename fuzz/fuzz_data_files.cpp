// The small JSON files of the content folder, each through its own reader: terrain data,
// materials, the layer table, input axes, the build list and the deployment settings. Every
// input goes to all of them: their keys differ, so one document can reach any of them, and a
// seed of one kind mutated into another's keys is a useful input too.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "JsonMutator.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/Material.h"
#include "engine/render/TerrainData.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AdsIDS.h"

using namespace engine;

namespace {
engine::Runtime* runtime = nullptr;  // never destroyed (see fuzz_scene_file.cpp)
std::filesystem::path folder;
std::string contentRoot;

void Expect(bool loaded, const std::string& error, const char* reader) {
  if (!loaded && error.empty()) fuzzsupport::Broken(std::string(reader) + ": a refused file has no error text");
}
}  // namespace

FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLog();
  runtime = new engine::Runtime();
  if (const char* root = std::getenv("FUZZ_CONTENT_ROOT")) ContentPaths::SetRoot(root);
  contentRoot = ContentPaths::Root();
  folder = std::filesystem::temp_directory_path() / ("fuzz_data_files_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzzsupport::Text(data, size);
  const std::filesystem::path file = folder / "build.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

  std::string error;
  if (auto t = TerrainData::LoadAsset(file.string(), "terrains/fuzz.json", error)) {
    volatile float w = t->GetAlphamaps(t->alphamapWidth() - 2, t->alphamapHeight() - 2, 4, 4).values.back();
    (void)w;
  } else {
    Expect(false, error, "terrain data");
  }
  error.clear();
  if (auto m = Material::LoadAsset(file.string(), "materials/fuzz.json", error)) {
    volatile float g = m->GetFloat("_Glossiness");
    (void)g;
  } else {
    Expect(false, error, "material");
  }

  LayerTable layers = LayerTable::FromText(text, "fuzz/layers.json");
  for (int a = 0; a < LayerTable::kCount; ++a) {
    volatile bool touches = layers.Touches(a, (a * 7) % LayerTable::kCount);
    (void)touches;
  }

  InputAxes axes = InputAxes::Defaults();
  error.clear();
  Expect(axes.Parse(text, error), error, "input axes");

  AdsIDS::ApplyText(text, "fuzz/deployment.json");

  // The build list reads build.json of the content folder.
  ContentPaths::SetRoot(folder.string());
  BuildList::Reload();
  for (const auto& path : BuildList::Paths())
    if (path.empty()) fuzzsupport::Broken("the build list holds an empty path");
  ContentPaths::SetRoot(contentRoot);
  return 0;
}
