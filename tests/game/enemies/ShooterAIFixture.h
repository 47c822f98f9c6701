#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ArenaTest.h"
#include "engine/anim/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/mission/GameController_Script.h"

namespace shooteraitest {

// Layers of content/layers.json the shooter AIs meet.
constexpr int kPlayerLayer = 8;
constexpr int kZombieLayer = 10;
constexpr int kObstacleLayer = 16;
constexpr int kBodyLayer = 18;  // EnemyDamagable: the shooter AIs' bodies

// The animator the shooter figures are built for, written in code: a walk blend on "Vertical"
// with root motion (0, 1 and 3 m/s at 0, 1 and 2), a hit that holds the AI still, a one-second
// reload, a death.
std::shared_ptr<engine::AnimatorController> ShooterController();

// A runtime per test over a fresh data folder. Builders make the pieces of a small level; a shooter
// AI is built switched off so a test can set its fields before it wakes (Wake).
class ShooterAITest : public arenapieces::ArenaTest {
 public:
  // A box on the Obstacle layer (not cut out of the mesh).
  engine::GameObject* Crate(const engine::Vector3& centre, const engine::Vector3& size);
  // The first-person player with its capsule, camera and damage vignette.
  Korvane::KorvaneFPSController* Player(const engine::Vector3& feet);
  // A zombie that stands there (blind, no agent).
  Dravik::DravikZombieStateManager* Zombie(const engine::Vector3& position, int health = 100);

  // A rifleman at `position` looking along `yaw`, switched off: armed, a 120 degree cone, 10 m of
  // sight and attack. An enemy sees the player's layer, a companion does not.
  Korvane::ShooterAIStateManager* Shooter(const engine::Vector3& position, float yaw, Korvane::AIType type,
                                          bool agent = true);
  void Wake(Korvane::ShooterAIStateManager* ai) { ai->gameObject()->SetActive(true); }
};

}  // namespace shooteraitest
