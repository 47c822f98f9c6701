#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MissionFixture.h"
#include "engine/physics/LayerTable.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"

namespace missiontest {
namespace {

// The shipped levels name their layers (walls on "Obstacle", zombies on "DravikZombie"). A broken
// layers.json must not make them unloadable: the built-in table stands in, says so once, and the
// levels load and run on it.
TEST_F(MissionTest, ShippedLevelsLoadOnTheBuiltInLayersWhenLayersJsonIsBroken) {
  const std::filesystem::path content = dir() / "content";
  std::filesystem::copy(SHOOTER_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  std::ofstream(content / "layers.json") << R"({"layers": [{"number": 8, "name": "Player"}, {"number": 9, "name": "Player"}]})";
  struct Restore {
    ~Restore() {
      engine::ContentPaths::SetRoot(SHOOTER_CONTENT_DIR);
      engine::LayerTable::ReloadShared();
      engine::BuildList::Reload();
    }
  } restore;
  engine::ContentPaths::SetRoot(content.string());
  engine::BuildList::Reload();
  engine::Log::Clear();
  engine::LayerTable::ReloadShared();
  ASSERT_TRUE(engine::LayerTable::Shared().fallback());
  for (const char* scene : {"Hangar", "Dockyard_sample"}) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    engine::PlayerPrefs::DeleteAll();
    std::string error;
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(scene, &error)) << scene << ": " << error;
    rt->RunSeconds(0.5f);
    EXPECT_EQ(rt->activeScene().name, scene);
  }
  EXPECT_EQ(engine::Log::Count("Layer table"), 1);
  EXPECT_TRUE(engine::Log::Contains("Layer table layers.json: layers[1].name: \"Player\" is already layer 8")) << "the one line names the fault";
}

}  // namespace
}  // namespace missiontest
