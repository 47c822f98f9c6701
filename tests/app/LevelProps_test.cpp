#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneFile.h"

// The level props are looks only: the levels' own collider objects carry them, so what a player
// sees is what stops a player, a bullet and the navigation bake.
namespace {

// The base game's scenes hold several levels under "Levels"; a kit scene is one level.
struct PropLevelScene {
  const char* path;
  int solidBoxes;  // at least: the walls, crates and doors
  bool levels;
};
const PropLevelScene kPropLevelScenes[] = {
    {"scenes/Dockyard_sample.json", 21, true}, {"scenes/Hangar.json", 21, true}, {"scenes/KitWaves.json", 18, false},
    {"scenes/KitLevel.json", 11, false},      {"scenes/KitSquad.json", 18, false},
};
constexpr float kPropFitTolerance = 0.2f;  // metres: trims and pilasters stand a little proud
constexpr float kPropBodyHeight = 2.0f;    // what stands out above this (a lamp's arm) is no obstacle

engine::Bounds PropBoxWorldBounds(const engine::BoxCollider& box) {
  const engine::Matrix4x4& m = box.transform()->localToWorldMatrix();
  const engine::Vector3 h = box.size * 0.5f;
  engine::Bounds out{m.MultiplyPoint3x4(box.center), {}};
  for (int i = 0; i < 8; ++i)
    out.Encapsulate(m.MultiplyPoint3x4(box.center + engine::Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                                                     (i & 4) ? h.z : -h.z)));
  return out;
}

// The renderers a collider object shows itself with: its subtree, short of children that carry
// colliders of their own (those show themselves).
void CollectPropRenderers(const engine::Transform* t, bool top, std::vector<const engine::MeshRenderer*>& out) {
  if (!top && t->gameObject()->GetComponent<engine::Collider>()) return;
  for (const engine::MeshRenderer* r : t->gameObject()->GetComponents<engine::MeshRenderer>()) out.push_back(r);
  for (int i = 0; i < t->childCount(); ++i) CollectPropRenderers(t->GetChild(i), false, out);
}

// Enemies' hit boxes follow rules of their own (a head to aim at, a figure that moves).
bool IsPropEnemyPart(const engine::Transform* t) {
  for (; t; t = t->parent())
    if (t->gameObject()->tag == "DravikZombie" || t->gameObject()->tag == "Turret") return true;
  return false;
}

bool WithinProp(float inner, float outer, bool low) { return low ? inner >= outer - kPropFitTolerance : inner <= outer + kPropFitTolerance; }

std::unique_ptr<engine::Scene> LoadPropScene(const std::string& path) {
  std::string error;
  auto scene = engine::LoadSceneFile(path, error);
  EXPECT_NE(scene, nullptr) << error;
  return scene;
}

// Every solid box of the levels is covered by what it draws (no invisible wall: a wall mesh
// turned the wrong way or cut to another length leaves metres bare), and nothing it draws at
// body height reaches past the box (nothing one walks through). A level's crates and boundary
// walls wear a prop, not the plain box they once were.
TEST(LevelProps, EverySolidBoxLooksAsBigAsItIs) {
  engine::Runtime rt;
  const std::regex propped(R"(Crate \(\d+\)|Wall \((North|South|East|West)\))");
  for (const PropLevelScene& entry : kPropLevelScenes) {
    const char* const path = entry.path;
    auto scene = LoadPropScene(path);
    ASSERT_TRUE(scene);
    int checked = 0;
    for (engine::GameObject* go : scene->AllObjects(true)) {
      const auto* box = go->GetComponent<engine::BoxCollider>();
      if (!box || box->isTrigger || !box->enabled() || IsPropEnemyPart(go->transform())) continue;
      std::vector<const engine::MeshRenderer*> renderers;
      CollectPropRenderers(go->transform(), true, renderers);
      if (renderers.empty()) continue;  // a collider no mesh shows (the floor's edge, a sensor)
      const engine::Bounds solid = PropBoxWorldBounds(*box);
      bool any = false, anyLow = false;
      engine::Bounds seen{}, seenLow{};
      for (const engine::MeshRenderer* r : renderers) {
        const engine::Bounds b = r->bounds();
        if (!any) seen = b;
        seen.Encapsulate(b.min()), seen.Encapsulate(b.max());
        any = true;
        if (b.min().y >= solid.min().y + kPropBodyHeight) continue;
        if (!anyLow) seenLow = b;
        seenLow.Encapsulate(b.min()), seenLow.Encapsulate(b.max());
        anyLow = true;
      }
      const std::string where = std::string(path) + ": " + go->transform()->GetPath();
      if (std::regex_match(go->name, propped)) {
        EXPECT_GT(renderers.size(), 1u) << where << ": a plain box";
      }
      for (int axis = 0; axis < 3; ++axis) {
        const float sMin = solid.min()[axis], sMax = solid.max()[axis];
        EXPECT_TRUE(WithinProp(seen.min()[axis], sMin, false) && WithinProp(seen.max()[axis], sMax, true))
            << where << ": the box runs " << sMin << ".." << sMax << " on axis " << axis << ", its look "
            << seen.min()[axis] << ".." << seen.max()[axis];
        if (anyLow) {
          EXPECT_TRUE(WithinProp(seenLow.min()[axis], sMin, true) && WithinProp(seenLow.max()[axis], sMax, false))
              << where << ": its look at body height runs " << seenLow.min()[axis] << ".." << seenLow.max()[axis]
              << " on axis " << axis << ", past the box " << sMin << ".." << sMax;
        }
      }
      ++checked;
    }
    EXPECT_GE(checked, entry.solidBoxes) << path << ": the walls, crates and doors";
  }
}

// The environment object and its levels are switched on by the game; anything else switched
// off in the file stays dark.
bool LitInPropLevel(const engine::Light& light, const engine::Transform* level) {
  if (!light.enabled() || (light.type != engine::LightType::Point && light.type != engine::LightType::Spot)) return false;
  for (const engine::Transform* t = light.transform(); t; t = t->parent()) {
    const engine::Transform* up = t->parent();
    const bool isLevel = up && up->gameObject()->name == "Levels";
    if (isLevel && t != level) return false;  // another level's
    const bool switchedByGame = isLevel || (up && up->gameObject()->name == "World" && t->Find("Levels"));
    if (!t->gameObject()->activeSelf() && !switchedByGame) return false;
  }
  return true;
}

// Every point or spot light costs each lit pixel of the frame: a level lights at most one
// lamp, and a prop's light is off until the scene switches it on.
TEST(LevelProps, EachLevelLightsAtMostOneLampAndPropLightsStartOff) {
  engine::Runtime rt;
  for (const PropLevelScene& entry : kPropLevelScenes) {
    const char* const path = entry.path;
    auto scene = LoadPropScene(path);
    ASSERT_TRUE(scene);
    std::vector<const engine::Light*> lights;
    std::vector<const engine::Transform*> levels;
    for (engine::GameObject* go : scene->AllObjects(true)) {
      for (const engine::Light* l : go->GetComponents<engine::Light>()) lights.push_back(l);
      if (go->transform()->parent() && go->transform()->parent()->gameObject()->name == "Levels")
        levels.push_back(go->transform());
    }
    if (!entry.levels) {
      ASSERT_TRUE(levels.empty()) << path;
      levels.push_back(nullptr);  // the whole scene
    }
    ASSERT_GE(levels.size(), entry.levels ? 3u : 1u) << path;
    int litSomewhere = 0;
    for (const engine::Transform* level : levels) {
      const auto lit = std::count_if(lights.begin(), lights.end(), [&](const engine::Light* l) { return LitInPropLevel(*l, level); });
      EXPECT_LE(lit, 1) << path << ": " << (level ? level->gameObject()->name : "the scene");
      litSomewhere += static_cast<int>(lit);
    }
    if (entry.levels) {
      EXPECT_GE(litSomewhere, 1) << path << ": one of its levels has its lamp lit";
    }
  }

  namespace fs = std::filesystem;
  const fs::path props = fs::path(engine::ContentPaths::Root()) / "prefabs" / "props";
  int prefabs = 0;
  for (const auto& entry : fs::directory_iterator(props)) {
    const std::string rel = "prefabs/props/" + entry.path().filename().string();
    std::string error;
    engine::GameObject* prop = engine::AssetDatabase::Get().LoadPrefab(rel, error);
    ASSERT_NE(prop, nullptr) << error;
    EXPECT_TRUE(prop->GetComponentsInChildren<engine::Collider>(true).empty()) << rel << ": a prop has no collider";
    EXPECT_TRUE(prop->GetComponentsInChildren<engine::Rigidbody>(true).empty()) << rel;
    for (const engine::Light* l : prop->GetComponentsInChildren<engine::Light>(true))
      EXPECT_FALSE(l->enabled()) << rel << ": " << l->transform()->GetPath();
    ++prefabs;
  }
  EXPECT_GT(prefabs, 8);
}

}  // namespace
