/*
 * Builds the pieces of a small shooter level: a crate, a still player, a blind zombie and an armed
 * shooter AI whose animator is parsed from JSON. Zombie() switches its figure on itself, while
 * Shooter() hands back one that is still off, so the caller sets what its test needs and then
 * calls Wake(). The layer masks set in Shooter() decide whom the AI can see and shoot, and Crate()
 * uses the layer those masks treat as cover.
 */
#include "ShooterAIFixture.h"

#include "ArenaPieces.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"

namespace shooteraitest {

namespace {

// Reload can only be entered from Locomotion, while Hit and Dead can be entered from any state,
// and a new hit restarts Hit. Exit time 1.0 lets the whole clip play first: 1 s of reload, 0.5 s
// of hit. Dead has no transition of its own, so the figure lies there unless an any-state
// transition fires. The waits in the tests are fitted to these lengths.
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
  // Malformed JSON text makes nlohmann's parse throw before this point; a controller that cannot
  // be built from valid JSON shows up here as null. ASSERT cannot be used in a function that
  // returns a value, so after a failure the null pointer is still returned.
  EXPECT_TRUE(controller) << error;
  return controller;
}

engine::GameObject* ShooterAITest::Crate(const engine::Vector3& centre, const engine::Vector3& size) {
  auto* crate = engine::GameObject::Create("Crate");
  crate->layer = kObstacleLayer;
  crate->transform()->SetPosition(centre);
  crate->AddComponent<engine::BoxCollider>()->size = size;
  return crate;
}

Korvane::KorvaneFPSController* ShooterAITest::Player(const engine::Vector3& feet) {
  return arenapieces::StillPlayer(feet, kPlayerLayer).fps;
}

Dravik::DravikZombieStateManager* ShooterAITest::Zombie(const engine::Vector3& position, int health) {
  engine::GameObject* go = arenapieces::FigureBody("Zombie", kZombieLayer, position, 0.0f);
  auto* zombie = go->AddComponent<Dravik::DravikZombieStateManager>();
  zombie->ZombieHealthStats.Health = health;
  zombie->sightBehaviour.targetMask = 0;
  zombie->attackBehaviour.targetMask = 0;
  // Switched on last, so that the zombie wakes with its health and empty masks already set.
  go->SetActive(true);
  return zombie;
}

Korvane::ShooterAIStateManager* ShooterAITest::Shooter(const engine::Vector3& position, float yaw,
                                                       Korvane::AIType type, bool agent) {
  engine::GameObject* go =
      arenapieces::FigureBody(type == Korvane::AIType::Enemy ? "Enemy" : "Companion", kBodyLayer, position, yaw);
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
  // Puts the muzzle at (0.15, 1.4, 0.7) in the figure's space: the rifle's offset plus 0.5 m
  // forward.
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
  // Must follow the loop above, which overwrites the whole mask. The sight mask gets no such bit:
  // there the layer only blocks the view, through obstacleMask.
  ai->AttackBehaviour.targetMask.value |= 1 << kObstacleLayer;  // cover stops shots
  ai->SightBehaviour.Angle = 120.0f;
  ai->AttackBehaviour.Angle = 120.0f;
  return ai;
}

}  // namespace shooteraitest
