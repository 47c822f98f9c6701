#pragma once
// The open ground the enemy benchmarks fight on: a flat floor with its navigation mesh, and a
// first-person player that stands still and does not die.
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "game/fps/KorvaneFPSController.h"

namespace arena {

// A square floor `size` metres a side, its top at y = 0; false when the mesh did not bake.
inline bool BakeFloor(float size) {
  auto* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {size, 1, size};
  floor->AddComponent<engine::NavigationStatic>();
  auto* surface = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  surface->settings.agentRadius = 0.35f;
  surface->settings.cellSize = 0.3f;
  return surface->Bake();
}

inline Korvane::KorvaneFPSController* StandingPlayer() {
  auto* player = engine::GameObject::Create("Player");
  player->tag = "Player";
  player->layer = engine::LayerMask::NameToLayer("Player");
  player->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  auto* fps = player->AddComponent<Korvane::KorvaneFPSController>();
  fps->lockMovement = true;
  fps->Health.Health = 100000000;
  return fps;
}

}  // namespace arena
