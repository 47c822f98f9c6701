#include "SoldierFixture.h"

#include "engine/io/AppData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/CanvasGroup.h"
#include "game/enemies/BulletDetector.h"
#include "game/fps/CameraController.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/gc_StateManager.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyWeapon.h"

namespace soldiertest {

SoldierTest::SoldierTest() {
  engine::AppData::SetRoot(dir_.path());
  engine::Log::Clear();
  MainMenuControllerSc::GameEnviroment = 0;
  MainMenuControllerSc::SelectedLevel = 0;
  Build();
}

void SoldierTest::Build() {
  rt = std::make_unique<engine::Runtime>();
  auto* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {80, 1, 80};
  floor->AddComponent<engine::NavigationStatic>();
  auto* surface = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  surface->settings.agentRadius = 0.35f;
  surface->settings.cellSize = 0.3f;
  EXPECT_TRUE(surface->Bake());

  // The player: its capsule, a camera, the hurt overlay its health drives, and the sensor.
  player = engine::GameObject::Create("Player");
  player->tag = "Player";
  player->layer = engine::LayerMask::NameToLayer("Player");
  player->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  auto* fps = player->AddComponent<Korvane::KorvaneFPSController>();
  fps->lockMovement = true;
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetParent(player->transform(), false);
  cam->transform()->SetLocalPosition({0, 1.6f, 0});
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<Korvane::CameraController>();
  engine::GameObject::Create("DamageVignett")->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  engine::GameObject::Create("States")->AddComponent<Korvane::gc_StateManager>();
  auto* sensor = engine::GameObject::Create("Bullet Sensor");
  sensor->layer = engine::LayerMask::NameToLayer("BulletSensor");
  sensor->transform()->SetParent(player->transform(), false);
  auto* box = sensor->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->center = {0, 0.95f, 0};
  box->size = {0.9f, 1.9f, 0.9f};
  sensor->AddComponent<BulletDetector>()->KFPSC = fps;

  level = engine::GameObject::Create("GameController")->AddComponent<GameController_Script>();
  level->Player = player->transform();
  level->M_Player = fps;

  if (engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/enemies/EnemyBullet.json")) {
    // Copied under a switched-off holder, as a scene places it: a bullet that wakes up starts its
    // life and would be gone after it.
    auto* holder = engine::GameObject::Create("Templates");
    holder->SetActive(false);
    bulletTemplate = engine::ObjectOps::Instantiate(prefab, holder->transform());
    bulletTemplate->SetActive(false);
    auto* bullet = bulletTemplate->GetComponent<Brannoc::EnemyBullet>();
    bullet->KFPSC = fps;
    bullet->hitLayers = engine::LayerMask::GetMask("Default", "Obstacle", "BulletSensor");  // as the scenes set it
  }
  pointA = engine::GameObject::Create("Patrol Point A")->transform();
  pointA->SetPosition({-4, 0, 30});
  pointB = engine::GameObject::Create("Patrol Point B")->transform();
  pointB->SetPosition({4, 0, 30});
  engine::Log::Clear();  // the bare controller's set-up notes
}

SoldierTest::~SoldierTest() {
  rt.reset();
  engine::AppData::SetRoot({});
}

AISoldierScript* SoldierTest::Soldier(const engine::Vector3& position, float yaw, bool detection) {
  engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/enemies/Soldier.json");
  EXPECT_TRUE(prefab);
  if (!prefab) return nullptr;
  engine::GameObject* go = engine::ObjectOps::Instantiate(prefab, position, engine::Quaternion::Euler(0, yaw, 0));
  auto* soldier = go->GetComponent<AISoldierScript>();
  soldier->GCS = level;
  soldier->PatrolPoints = {pointA, pointB};
  if (auto* weapon = go->GetComponent<Brannoc::EnemyWeapon>()) weapon->BulletTemplate = bulletTemplate;
  if (engine::Transform* sphere = go->transform()->Find("Detection")) sphere->gameObject()->SetActive(detection);
  return soldier;
}

void SoldierTest::PlacePlayer(const engine::Vector3& feet) { player->transform()->SetPosition(feet); }

int SoldierTest::NewBullets() {
  int n = 0;
  for (auto* b : engine::FindObjectsOfType<Brannoc::EnemyBullet>()) {
    engine::GameObject* go = b->gameObject();
    if (go == bulletTemplate || go->name.find(" (counted)") != std::string::npos) continue;
    go->name += " (counted)";
    ++n;
  }
  return n;
}

}  // namespace soldiertest
