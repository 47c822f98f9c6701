#include "ZombieFixture.h"

#include <unistd.h>

#include <atomic>

#include "engine/anim/Animator.h"
#include "engine/io/AppData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/fps/CameraController.h"
#include "game/fps/gc_StateManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace zombietest {

namespace {

const char* kController = R"({
  "parameters": [
    {"name": "Vertical", "type": "float"}, {"name": "idleAnimation", "type": "float"},
    {"name": "LocomotionMirror", "type": "bool"}, {"name": "DeathMirror", "type": "bool"},
    {"name": "AttackMirror", "type": "bool"}, {"name": "isAttacking", "type": "bool"},
    {"name": "DisableMotion", "type": "bool"}, {"name": "ZombieIsTurning", "type": "bool"},
    {"name": "Eating", "type": "bool"}, {"name": "Jump", "type": "bool"},
    {"name": "ZombieTurn", "type": "int"}, {"name": "HitID", "type": "int"}, {"name": "DeathID", "type": "int"},
    {"name": "Attack", "type": "trigger"}, {"name": "HitReaction", "type": "trigger"}, {"name": "Death", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base Layer", "ikPass": true, "defaultState": "Locomotion",
    "states": [
      {"name": "Locomotion", "loop": true,
       "blendTree": {"parameter": "Vertical", "children": [
         {"threshold": 0, "length": 1, "rootMotion": {"velocity": [0, 0, 0]}},
         {"threshold": 1, "length": 1, "rootMotion": {"velocity": [0, 0, 1]}},
         {"threshold": 2, "length": 1, "rootMotion": {"velocity": [0, 0, 3]}}]},
       "transitions": [
         {"to": "Attack", "conditions": [{"parameter": "Attack"}]},
         {"to": "Turn", "conditions": [{"parameter": "ZombieTurn", "mode": "NotEqual", "threshold": 0}]},
         {"to": "Jump", "conditions": [{"parameter": "Jump"}]}]},
      {"name": "Attack", "length": 1, "loop": false,
       "behaviours": [{"type": "ZombieAttack", "attackStartTime": 0.3, "attackEndTime": 0.6}],
       "transitions": [{"to": "Locomotion", "exitTime": 1.0}]},
      {"name": "Turn", "length": 0.5, "loop": false, "rootMotion": {"velocity": [0, 0, 0], "turnRate": 180},
       "behaviours": [{"type": "ZombieTurnOnSpot"}],
       "transitions": [{"to": "Locomotion", "exitTime": 1.0}]},
      {"name": "Hit", "length": 0.5, "loop": false,
       "behaviours": [{"type": "ToggleZombieMotion", "disableMotionWhileHit": true}],
       "transitions": [{"to": "Locomotion", "exitTime": 1.0}]},
      {"name": "Jump", "length": 1, "loop": true,
       "transitions": [{"to": "Locomotion", "conditions": [{"parameter": "Jump", "mode": "IfNot"}]}]},
      {"name": "Dead", "length": 3, "loop": false}
    ],
    "anyState": [
      {"to": "Hit", "conditions": [{"parameter": "HitReaction"}], "canTransitionToSelf": true},
      {"to": "Dead", "conditions": [{"parameter": "Death"}]}]
  }]
})";

engine::GameObject* NavBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(centre);
  go->AddComponent<engine::BoxCollider>()->size = size;
  go->AddComponent<engine::NavigationStatic>();
  return go;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> ZombieController() {
  std::string error;
  auto controller = engine::AnimatorController::Parse(nlohmann::json::parse(kController), "zombie test controller", error);
  EXPECT_TRUE(controller) << error;
  return controller;
}

ZombieTest::ZombieTest() {
  engine::AppData::SetRoot(dir_.path());
  engine::Log::Clear();
  MainMenuControllerSc::GameEnviroment = 0;
  MainMenuControllerSc::SelectedLevel = 0;
  rt = std::make_unique<engine::Runtime>();
}

ZombieTest::~ZombieTest() {
  rt.reset();
  engine::AppData::SetRoot({});
}

engine::GameObject* ZombieTest::Floor(float size) { return NavBox("Floor", {0, -0.5f, 0}, {size, 1, size}); }

void ZombieTest::Bake() {
  auto* surface = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  surface->settings.agentRadius = 0.4f;
  surface->settings.cellSize = 0.2f;
  surface->settings.cellHeight = 0.1f;
  ASSERT_TRUE(surface->Bake());
}

engine::GameObject* ZombieTest::Crate(const engine::Vector3& centre, const engine::Vector3& size, bool navigation) {
  engine::GameObject* crate = navigation ? NavBox("Crate", centre, size) : engine::GameObject::Create("Crate");
  crate->layer = kObstacleLayer;
  if (!navigation) {
    crate->transform()->SetPosition(centre);
    crate->AddComponent<engine::BoxCollider>()->size = size;
  }
  return crate;
}

engine::GameObject* ZombieTest::Target(const std::string& name, const std::string& tag, const engine::Vector3& position,
                                       int layer) {
  auto* go = engine::GameObject::Create(name);
  go->tag = tag;
  go->layer = layer;
  go->transform()->SetPosition(position);
  go->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  return go;
}

Korvane::KorvaneFPSController* ZombieTest::Player(const engine::Vector3& feet) {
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
  states = engine::GameObject::Create("States")->AddComponent<Korvane::gc_StateManager>();
  return controller;
}

GameController_Script* ZombieTest::Level() {
  return engine::GameObject::Create("GameController")->AddComponent<GameController_Script>();
}

Dravik::DravikZombieStateManager* ZombieTest::Zombie(const engine::Vector3& position, float yaw, bool agent) {
  auto* go = engine::GameObject::Create("Zombie");
  go->SetActive(false);
  go->layer = kZombieLayer;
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
    a->stoppingDistance = 0.2f;
    a->angularSpeed = 360.0f;
  }
  go->AddComponent<engine::Animator>()->runtimeAnimatorController = ZombieController();
  auto* zombie = go->AddComponent<Dravik::DravikZombieStateManager>();
  zombie->sightBehaviour.targetMask = 0;  // blind unless a test gives it eyes
  zombie->attackBehaviour.targetMask = 0;
  return zombie;
}

void ZombieTest::Wake(Dravik::DravikZombieStateManager* zombie) { zombie->gameObject()->SetActive(true); }

}  // namespace zombietest
