#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ArenaTest.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/gc_StateManager.h"
#include "game/mission/GameController_Script.h"

namespace zombietest {

// Layers of content/layers.json the zombies meet.
constexpr int kPlayerLayer = 8;
constexpr int kZombieLayer = 10;
constexpr int kTargetLayer = 15;
constexpr int kObstacleLayer = 16;

// The animator the zombie prefab is built for, written in code: a walk blend on "Vertical" with
// root motion (0, 1 and 3 m/s at 0, 1 and 2), an attack with its blow window at 0.3..0.6, a
// turn on the spot, hit reactions that hold the zombie still, a death and a "Jump" link crossing.
std::shared_ptr<engine::AnimatorController> ZombieController();

// A runtime per test over a fresh data folder. Builders make the pieces of a small level; a
// zombie is built switched off so a test can set its fields before it wakes (Wake).
class ZombieTest : public arenapieces::ArenaTest {
 public:
  // A box on the Obstacle layer; with `navigation` it is also cut out of the mesh.
  engine::GameObject* Crate(const engine::Vector3& centre, const engine::Vector3& size, bool navigation = false);
  // A small sphere target with a tag and layer.
  engine::GameObject* Target(const std::string& name, const std::string& tag, const engine::Vector3& position,
                             int layer = kTargetLayer);
  // The first-person player with its capsule, camera, noise sphere and damage vignette.
  Korvane::KorvaneFPSController* Player(const engine::Vector3& feet);

  // A zombie at `position` looking along `yaw`, switched off. With `agent` it walks the mesh.
  Dravik::DravikZombieStateManager* Zombie(const engine::Vector3& position, float yaw = 0.0f, bool agent = true);
  void Wake(Dravik::DravikZombieStateManager* zombie);

  Korvane::gc_StateManager* states = nullptr;
};

}  // namespace zombietest
