#pragma once
// The crowd benchmark level (../shared/bench/crowd-layout.txt), built with our components: a
// 100 x 100 m floor and 100 pillars, all navigation geometry on the Default layer.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace crowd {

struct Layout {
  std::vector<engine::Vector3> pillars;  // base centre (x, 0, z)
  std::vector<engine::Vector3> spawns;   // (x, 0, z), in spawn order
  bool ok = false;
};

inline Layout Load() {
  Layout out;
  const std::string path = std::string(SHOOTER_BENCH_DATA_DIR) + "/crowd-layout.txt";
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "crowd layout %s could not be opened; the benchmark has no level\n", path.c_str());
    return out;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string kind;
    s >> kind;
    float x = 0, z = 0;
    int index = 0;
    if (kind == "pillar" && (s >> x >> z)) out.pillars.emplace_back(x, 0.0f, z);
    if (kind == "spawn" && (s >> index >> x >> z)) out.spawns.emplace_back(x, 0.0f, z);
  }
  out.ok = out.pillars.size() == 100 && out.spawns.size() >= 1000;
  if (!out.ok)
    std::fprintf(stderr, "crowd layout %s: expected 100 pillars and 1000 spawns, read %zu and %zu\n", path.c_str(),
                 out.pillars.size(), out.spawns.size());
  return out;
}

inline engine::GameObject* Block(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(centre);
  go->AddComponent<engine::BoxCollider>()->size = size;
  go->AddComponent<engine::NavigationStatic>();
  return go;
}

// Floor (top face at y = 0) and pillars; with `bake`, the navigation mesh for agents of radius
// 0.4 m and height 1.8 m on a 0.2 m grid (the erosion then insets the floor by exactly 0.4 m).
inline void Build(const Layout& layout, bool bake) {
  Block("Floor", {0, -0.5f, 0}, {100, 1, 100});
  int i = 0;
  for (const engine::Vector3& p : layout.pillars) Block("Pillar" + std::to_string(i++), {p.x, 1.5f, p.z}, {1, 3, 1});
  if (!bake) return;
  auto* surface = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  surface->settings.agentRadius = 0.4f;
  surface->settings.agentHeight = 1.8f;
  surface->settings.agentClimb = 0.4f;
  surface->settings.cellSize = 0.2f;
  surface->settings.cellHeight = 0.1f;
  surface->Bake();
}

}  // namespace crowd
