/*
 * Supplies the animator and the level pieces that the zombie tests are put together from. The
 * builders create objects, set tag, layer and colliders, and return raw pointers for the test to
 * adjust. A zombie comes back switched off, with its animator and state manager attached but its
 * target masks empty. The test sets what it needs and calls Wake, and nothing in these helpers
 * advances time.
 */
#include "ZombieFixture.h"

#include "ArenaPieces.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace zombietest {

namespace {

// Round numbers keep the expected results easy to work out. Turn runs at 180 degrees a second for
// 0.5 s, which makes 90 degrees. Attack lasts 1 s, so its window from 0.3 to 0.6 is the same in
// seconds and as a share of the clip. ZombieTurn is an int and is not consumed like a trigger, so
// it must be put back to 0 or Locomotion would enter Turn again.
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

}  // namespace

// Each call parses a new controller, so zombies in one test do not share one. If the engine
// rejects it the test is marked as failed, but null is still returned and the caller goes on.
std::shared_ptr<engine::AnimatorController> ZombieController() {
  std::string error;
  auto controller = engine::AnimatorController::Parse(nlohmann::json::parse(kController), "zombie test controller", error);
  EXPECT_TRUE(controller) << error;
  return controller;
}

// The two kinds are built differently: NavBox receives centre and size itself, while the plain
// crate is positioned and given its collider here. The layer is set for both, so either kind
// blocks sight when Obstacle is in the obstacle mask.
engine::GameObject* ZombieTest::Crate(const engine::Vector3& centre, const engine::Vector3& size, bool navigation) {
  engine::GameObject* crate = navigation ? arenapieces::NavBox("Crate", centre, size) : engine::GameObject::Create("Crate");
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
  // The sphere is centred on the given position, so a target placed at y = 0 reaches 0.3 m below
  // that height.
  go->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  return go;
}

// Also stores the player's state manager in `states`, which stays null until this is called. A
// second call replaces it with the new player's.
Korvane::KorvaneFPSController* ZombieTest::Player(const engine::Vector3& feet) {
  const arenapieces::ArenaPlayer player = arenapieces::StillPlayer(feet, kPlayerLayer);
  states = player.states;
  return player.fps;
}

Dravik::DravikZombieStateManager* ZombieTest::Zombie(const engine::Vector3& position, float yaw, bool agent) {
  engine::GameObject* go = arenapieces::FigureBody("Zombie", kZombieLayer, position, yaw);
  // Without an agent the zombie has no path movement, which suits tests that look at its fields or
  // its animator alone.
  if (agent) {
    auto* a = go->AddComponent<engine::NavMeshAgent>();
    a->radius = 0.4f;
    a->stoppingDistance = 0.2f;
    a->angularSpeed = 360.0f;
  }
  go->AddComponent<engine::Animator>()->runtimeAnimatorController = ZombieController();
  auto* zombie = go->AddComponent<Dravik::DravikZombieStateManager>();
  // Zero matches no layer and replaces the constructed defaults, so a test that wants sight or
  // attacks has to set these masks itself, before Wake.
  zombie->sightBehaviour.targetMask = 0;  // blind unless a test gives it eyes
  zombie->attackBehaviour.targetMask = 0;
  return zombie;
}

// Activates the object without running a frame, so a test that needs the first update must tick
// the runtime afterwards.
void ZombieTest::Wake(Dravik::DravikZombieStateManager* zombie) { zombie->gameObject()->SetActive(true); }

}  // namespace zombietest
