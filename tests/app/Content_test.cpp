#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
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

// Every scene a player walks or waits in is lit alike: one set of sky, fog and ambient light, and
// a directional sun that casts shadows (a scene without them draws darker and flat).
TEST(Content, PlayedScenesHaveASkyFogAndAShadowedSun) {
  engine::Runtime rt;
  for (const char* name : {"MainMenu", "Dockyard_sample", "Hangar", "SoldierGame", "KitWaves", "KitLevel", "KitSquad"}) {
    SCOPED_TRACE(name);
    std::string error;
    auto scene = engine::LoadSceneFile(std::string("scenes/") + name + ".json", error);
    ASSERT_NE(scene, nullptr) << error;
    int settings = 0, suns = 0;
    for (engine::GameObject* go : scene->AllObjects()) {
      if (auto* s = go->GetComponent<engine::RenderSettings>()) {
        ++settings;
        EXPECT_TRUE(s->fog) << go->name;
      }
      for (engine::Light* light : go->GetComponents<engine::Light>())
        if (light->type == engine::LightType::Directional && light->shadows != engine::LightShadows::None) ++suns;
    }
    EXPECT_EQ(settings, 1);
    EXPECT_GE(suns, 1);
  }
}

}  // namespace
