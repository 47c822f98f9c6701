#include "ShooterAIFixture.h"

#include "engine/anim/Animator.h"
#include "engine/io/AppData.h"
#include "engine/nav/NavMeshAgent.h"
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
#include "game/fps/gc_StateManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace shooteraitest {

namespace {

const char* kShooterController = R"({
  "parameters": [
    {"name": "Vertical", "type": "float"}, {"name": "isAiming", "type": "bool"},
    {"name": "isReloading", "type": "bool"}, {"name": "DisableMotion", "type": "bool"},
    {"name": "DeathMirror", "type": "bool"}, {"name": "HitID", "type": "int"}, {"name": "DeathID", "type": "int"},
    {"name": "isFiring", "type": "trigger"}, {"name": "Reload", "type": "trigger"}, {"name": "Unarmed", "type": "trigger"},
    {"name": "HitReaction", "type": "trigger"}, {"name": "Death", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base Layer", "ikPass": true, "defaultState": "Locomotion",
    "states": [
      {"name": "Locomotion", "loop": true,
       "blendTree": {"parameter": "Vertical", "children": [
         {"threshold": 0, "length": 1, "rootMotion": {"velocity": [0, 0, 0]}},
         {"threshold": 1, "length": 1, "rootMotion": {"velocity": [0, 0, 1]}},
         {"threshold": 2, "length": 1, "rootMotion": {"velocity": [0, 0, 3]}}]},
       "transitions": [{"to": "Reload", "conditions": [{"parameter": "Reload"}]}]},
      {"name": "Reload", "length": 1, "loop": false,
       "behaviours": [{"type": "ShooterAI_ReloadToggle"}],
       "transitions": [{"to": "Locomotion", "exitTime": 1.0}]},
      {"name": "Hit", "length": 0.5, "loop": false,
       "behaviours": [{"type": "ShooterAI_MotionToggle", "disableMotionWhileHit": true}],
       "transitions": [{"to": "Locomotion", "exitTime": 1.0}]},
      {"name": "Dead", "length": 3, "loop": false}
    ],
    "anyState": [
      {"to": "Hit", "conditions": [{"parameter": "HitReaction"}], "canTransitionToSelf": true},
      {"to": "Dead", "conditions": [{"parameter": "Death"}]}]
  }]
})";

}  // namespace

std::shared_ptr<engine::AnimatorController> ShooterController() {
  std::string error;
  auto controller =
      engine::AnimatorController::Parse(nlohmann::json::parse(kShooterController), "shooter test controller", error);
  EXPECT_TRUE(controller) << error;
  return controller;
}

ShooterAITest::ShooterAITest() {
  engine::AppData::SetRoot(dir_.path());
  engine::Log::Clear();
  MainMenuControllerSc::GameEnviroment = 0;
  MainMenuControllerSc::SelectedLevel = 0;
  rt = std::make_unique<engine::Runtime>();
}

ShooterAITest::~ShooterAITest() {
  rt.reset();
  engine::AppData::SetRoot({});
}

engine::GameObject* ShooterAITest::Floor(float size) {
  auto* go = engine::GameObject::Create("Floor");
  go->transform()->SetPosition({0, -0.5f, 0});
  go->AddComponent<engine::BoxCollider>()->size = {size, 1, size};
  go->AddComponent<engine::NavigationStatic>();
  return go;
}

void ShooterAITest::Bake() {
  auto* surface = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  surface->settings.agentRadius = 0.4f;
  surface->settings.cellSize = 0.2f;
  surface->settings.cellHeight = 0.1f;
  ASSERT_TRUE(surface->Bake());
}

engine::GameObject* ShooterAITest::Crate(const engine::Vector3& centre, const engine::Vector3& size) {
  auto* crate = engine::GameObject::Create("Crate");
  crate->layer = kObstacleLayer;
  crate->transform()->SetPosition(centre);
  crate->AddComponent<engine::BoxCollider>()->size = size;
  return crate;
}

Korvane::KorvaneFPSController* ShooterAITest::Player(const engine::Vector3& feet) {
  auto* player = engine::GameObject::Create("Player");
  player->tag = "Player";
  player->layer = kPlayerLayer;
  player->transform()->SetPosition(feet);
  player->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  auto* controller = player->AddComponent<Korvane::KorvaneFPSController>();
  controller->lockMovement = true;
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetParent(player->transform(), false);
  cam->transform()->SetLocalPosition({0, 1.6f, 0});
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<Korvane::CameraController>();
  engine::GameObject::Create("DamageVignett")->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  engine::GameObject::Create("States")->AddComponent<Korvane::gc_StateManager>();
  return controller;
}

GameController_Script* ShooterAITest::Level() {
  return engine::GameObject::Create("GameController")->AddComponent<GameController_Script>();
}

Dravik::DravikZombieStateManager* ShooterAITest::Zombie(const engine::Vector3& position, int health) {
  auto* go = engine::GameObject::Create("Zombie");
  go->SetActive(false);
  go->layer = kZombieLayer;
  go->transform()->SetPosition(position);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->center = {0, 0.9f, 0};
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  auto* zombie = go->AddComponent<Dravik::DravikZombieStateManager>();
  zombie->ZombieHealthStats.Health = health;
  zombie->sightBehaviour.targetMask = 0;
  zombie->attackBehaviour.targetMask = 0;
  go->SetActive(true);
  return zombie;
}

Korvane::ShooterAIStateManager* ShooterAITest::Shooter(const engine::Vector3& position, float yaw,
                                                       Korvane::AIType type, bool agent) {
  auto* go = engine::GameObject::Create(type == Korvane::AIType::Enemy ? "Enemy" : "Companion");
  go->SetActive(false);
  go->layer = kBodyLayer;
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->center = {0, 0.9f, 0};
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  if (agent) {
    auto* a = go->AddComponent<engine::NavMeshAgent>();
    a->radius = 0.4f;
    a->angularSpeed = 360.0f;
  }
  go->AddComponent<engine::Animator>()->runtimeAnimatorController = ShooterController();
  auto* rifle = engine::GameObject::Create("Rifle");
  rifle->transform()->SetParent(go->transform(), false);
  rifle->transform()->SetLocalPosition({0.15f, 1.4f, 0.2f});
  auto* muzzle = engine::GameObject::Create("Muzzle");
  muzzle->transform()->SetParent(rifle->transform(), false);
  muzzle->transform()->SetLocalPosition({0, 0, 0.5f});

  auto* ai = go->AddComponent<Korvane::ShooterAIStateManager>();
  ai->_AIType = type;
  ai->WeaponBehaviour.weaponObject = rifle->transform();
  ai->WeaponBehaviour.muzzleLocation = muzzle->transform();
  int seen = (1 << kBodyLayer) | (1 << kZombieLayer) | 1;  // bodies, zombies, turrets (Default)
  if (type == Korvane::AIType::Enemy) seen |= 1 << kPlayerLayer;
  for (engine::LayerMask* mask : {&ai->SightBehaviour.targetMask, &ai->AttackBehaviour.targetMask}) *mask = seen;
  ai->SightBehaviour.obstacleMask = 1 << kObstacleLayer;
  ai->AttackBehaviour.obstacleMask = 1 << kObstacleLayer;
  ai->AttackBehaviour.targetMask.value |= 1 << kObstacleLayer;  // cover stops shots
  ai->SightBehaviour.Angle = 120.0f;
  ai->AttackBehaviour.Angle = 120.0f;
  return ai;
}

}  // namespace shooteraitest
