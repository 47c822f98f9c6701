#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

namespace {

// Every scene and prefab the game ships loads, and every reference and event-list method in it
// resolves (the loader refuses a file where one does not).
TEST(Content, EverySceneAndPrefabLoads) {
  engine::Runtime rt;
  namespace fs = std::filesystem;
  fs::path root = engine::ContentPaths::Root();
  int scenes = 0, prefabs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string rel = fs::relative(entry.path(), root).generic_string();
    if (rel.rfind("scenes/", 0) == 0) {
      std::string error;
      auto scene = engine::LoadSceneFile(rel, error);
      EXPECT_NE(scene, nullptr) << error;
      ++scenes;
    } else if (rel.rfind("prefabs/", 0) == 0) {
      std::string error;
      EXPECT_NE(engine::AssetDatabase::Get().LoadPrefab(rel, error), nullptr) << error;
      ++prefabs;
    }
  }
  EXPECT_GT(scenes, 0);
  for (const auto& path : engine::BuildList::Paths()) EXPECT_TRUE(fs::exists(root / path)) << path;
}

}  // namespace
