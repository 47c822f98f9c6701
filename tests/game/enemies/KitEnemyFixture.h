#pragma once
#include <vector>

#include "ZombieFixture.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyBehaviourState.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/enemies/ZombieBehaviourState.h"

namespace kittest {

constexpr int kKitEnemyLayer = 18;  // "EnemyDamagable"
// What the kit's eyes see in these fixtures: the default layer (walls), the player and obstacles.
constexpr int kKitVision = (1 << 0) | (1 << zombietest::kPlayerLayer) | (1 << zombietest::kObstacleLayer);

// Kit soldiers and zombies standing on open ground against the first-person player. They have no
// navigation agent unless a test gives them one, so they turn and change state but stay put.
class KitEnemyTest : public zombietest::ZombieTest {
 public:
  KitEnemyTest();
  ~KitEnemyTest() override;

  // The first-person player with the marker the kit's vision ray looks for.
  Korvane::KorvaneFPSController* KitPlayer(const engine::Vector3& feet);
  // A soldier at `position` facing +z (or `yaw`), eye 1.6 m up, switched off until Wake.
  Brannoc::EnemyBehaviour* Soldier(const engine::Vector3& position, float yaw = 0.0f);
  Brannoc::ZombieBehaviour* KitZombie(const engine::Vector3& position, float yaw = 0.0f);
  // A child collider of `owner` with a receiver of type T and a multiplier.
  template <class T>
  T* Part(engine::GameObject* owner, const engine::Vector3& localCentre, float multiplier);
  // A wall on the default layer across the line at `z`, tall and wide enough to hide the player.
  engine::GameObject* WallAt(float z);
  // A player bullet of `damage` flying along +z from `from`.
  void Shoot(const engine::Vector3& from, float damage);
  void Wake(engine::Component* c) { c->gameObject()->SetActive(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Tick();
  }

  static int enemyKilled, zombieKilled, enemyHeadshots, zombieHeadshots;
  static void CountEnemyKilled(Brannoc::EnemyBehaviour*) { ++enemyKilled; }
  static void CountZombieKilled(Brannoc::ZombieBehaviour*) { ++zombieKilled; }
  static void CountEnemyHeadshot() { ++enemyHeadshots; }
  static void CountZombieHeadshot() { ++zombieHeadshots; }
};

}  // namespace kittest
