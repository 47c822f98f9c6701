#pragma once
#include <string>

#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace nav_test {

// A box marked as navigation geometry.
inline engine::GameObject* Geometry(const std::string& name, const engine::Vector3& position,
                                    const engine::Vector3& size, int area = 0) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->AddComponent<engine::BoxCollider>()->size = size;
  go->AddComponent<engine::NavigationStatic>()->area = area;
  return go;
}

// A 20 x 20 m floor (top at y = 0) with a wall across the middle, open at both ends past x = +-6:
//   z = 0 is split by the wall from x = -6 to 6.
struct WallScene {
  engine::GameObject* floor;
  engine::GameObject* wall;
  engine::NavMeshSurface* surface;
  explicit WallScene(bool bake = true) {
    floor = Geometry("Floor", {0, -0.5f, 0}, {20, 1, 20});
    wall = Geometry("Wall", {0, 1, 0}, {12, 2, 0.5f});
    auto* go = engine::GameObject::Create("Navigation");
    surface = go->AddComponent<engine::NavMeshSurface>();
    surface->settings.agentRadius = 0.5f;
    surface->settings.cellSize = 0.2f;
    surface->settings.cellHeight = 0.1f;
    if (bake) surface->Bake();
  }
};

}  // namespace nav_test
