/*
 * Builds the objects of a small enemy level straight from engine components, with no prefab or
 * scene file. ResetArenaData sets global state and comes before the runtime; the other functions
 * create objects and come after it. A level lays its boxes first, then bakes, because the bake
 * takes in what exists at the call.
 */
#include "ArenaPieces.h"

#include "engine/io/AppData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/fps/CameraController.h"
#include "game/menus/MainMenuControllerSc.h"

namespace arenapieces {

void ResetArenaData(const std::filesystem::path& dataDir) {
  engine::AppData::SetRoot(dataDir);
  engine::Log::Clear();
  MainMenuControllerSc::GameEnviroment = 0;
  MainMenuControllerSc::SelectedLevel = 0;
}

engine::GameObject* NavBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(centre);
  // The extent goes into the collider and the transform keeps its own scale, so a child of the box
  // is not stretched.
  go->AddComponent<engine::BoxCollider>()->size = size;
  go->AddComponent<engine::NavigationStatic>();
  return go;
}

// The 1 m thick slab is centred at -0.5, which puts its top at -0.5 + 0.5 = 0.
engine::GameObject* NavFloor(float size) { return NavBox("Floor", {0, -0.5f, 0}, {size, 1, size}); }

bool BakeNavigation(float agentRadius, float cellSize, float cellHeight) {
  auto* surface = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  surface->settings.agentRadius = agentRadius;
  surface->settings.cellSize = cellSize;
  surface->settings.cellHeight = cellHeight;
  return surface->Bake();
}

ArenaPlayer StillPlayer(const engine::Vector3& feet, int layer) {
  auto* player = engine::GameObject::Create("Player");
  player->tag = "Player";
  player->layer = layer;
  player->transform()->SetPosition(feet);
  player->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  ArenaPlayer out;
  out.fps = player->AddComponent<Korvane::KorvaneFPSController>();
  out.fps->lockMovement = true;
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetParent(player->transform(), false);
  cam->transform()->SetLocalPosition({0, 1.6f, 0});
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<Korvane::CameraController>();
  engine::GameObject::Create("DamageVignett")->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  out.states = engine::GameObject::Create("States")->AddComponent<Korvane::gc_StateManager>();
  return out;
}

engine::GameObject* FigureBody(const std::string& name, int layer, const engine::Vector3& position, float yaw) {
  auto* go = engine::GameObject::Create(name);
  // Off before a component is added, so a caller can add its own and set their fields before the
  // figure first becomes active.
  go->SetActive(false);
  go->layer = layer;
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  // Half the 1.8 m height, so the capsule runs from the origin up to 1.8 and the position given is
  // the feet.
  capsule->center = {0, 0.9f, 0};
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  return go;
}

}  // namespace arenapieces
