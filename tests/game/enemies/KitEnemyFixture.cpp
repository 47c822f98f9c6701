/*
 * Builds the soldiers, zombies, hit parts, walls and bullets used by the kit enemy tests, and
 * counts kills and head shots through the global events. Enemies and bullets are assembled on
 * inactive objects, so their fields are filled in before they wake; enemies stay off until the
 * test wakes them, while a bullet is switched on at once. The constructor subscribes the counters
 * and the destructor takes the same ones off again.
 */
#include "KitEnemyFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Events.h"
#include "game/enemies/EnemyDamagableHead.h"
#include "game/enemies/PlayerBullet.h"
#include "game/enemies/ZombieDamagableHead.h"
#include "game/mission/IsPlayer.h"

namespace kittest {

using Quillet::Core::Callback;
using Quillet::Core::Events;

// The counters are static because the handlers are static functions without an object to write to.
// They therefore outlive a single test, and the constructor has to zero them.
int KitEnemyTest::enemyKilled = 0;
int KitEnemyTest::zombieKilled = 0;
int KitEnemyTest::enemyHeadshots = 0;
int KitEnemyTest::zombieHeadshots = 0;

KitEnemyTest::KitEnemyTest() {
  enemyKilled = zombieKilled = enemyHeadshots = zombieHeadshots = 0;
  Events::EnemyKilled += Callback<Brannoc::EnemyBehaviour*>(&KitEnemyTest::CountEnemyKilled);
  Events::ZobmieKilled += Callback<Brannoc::ZombieBehaviour*>(&KitEnemyTest::CountZombieKilled);
  Events::EnemyHeadshot += Callback<>(&KitEnemyTest::CountEnemyHeadshot);
  Events::ZombieHeadshot += Callback<>(&KitEnemyTest::CountZombieHeadshot);
}

// The events outlive the fixture. A handler left behind would be called twice per kill in the next
// test. Each removal builds a new callback from the same function, so it relies on callbacks
// comparing equal by their target.
KitEnemyTest::~KitEnemyTest() {
  Events::EnemyKilled -= Callback<Brannoc::EnemyBehaviour*>(&KitEnemyTest::CountEnemyKilled);
  Events::ZobmieKilled -= Callback<Brannoc::ZombieBehaviour*>(&KitEnemyTest::CountZombieKilled);
  Events::EnemyHeadshot -= Callback<>(&KitEnemyTest::CountEnemyHeadshot);
  Events::ZombieHeadshot -= Callback<>(&KitEnemyTest::CountZombieHeadshot);
}

Korvane::KorvaneFPSController* KitEnemyTest::KitPlayer(const engine::Vector3& feet) {
  Korvane::KorvaneFPSController* player = Player(feet);
  player->gameObject()->AddComponent<IsPlayer>();
  return player;
}

static engine::GameObject* KitBody(const char* name, const engine::Vector3& position, float yaw) {
  auto* go = engine::GameObject::Create(name);
  go->SetActive(false);
  go->layer = kKitEnemyLayer;
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  // As a child of the body, the eye turns with the yaw. Soldier and KitZombie look it up by this
  // name.
  auto* eye = engine::GameObject::Create("Eye");
  eye->transform()->SetParent(go->transform(), false);
  eye->transform()->SetLocalPosition({0, 1.6f, 0});
  return go;
}

Brannoc::EnemyBehaviour* KitEnemyTest::Soldier(const engine::Vector3& position, float yaw) {
  engine::GameObject* go = KitBody("KitSoldier", position, yaw);
  auto* soldier = go->AddComponent<Brannoc::EnemyBehaviour>();
  soldier->VisionSettings.VisionPosition = go->transform()->Find("Eye");
  soldier->VisionSettings.VisionLayers = kKitVision;
  return soldier;
}

Brannoc::ZombieBehaviour* KitEnemyTest::KitZombie(const engine::Vector3& position, float yaw) {
  engine::GameObject* go = KitBody("KitZombie", position, yaw);
  auto* zombie = go->AddComponent<Brannoc::ZombieBehaviour>();
  zombie->visionPosition = go->transform()->Find("Eye");
  zombie->visionLayers = kKitVision;
  return zombie;
}

template <class T>
T* KitEnemyTest::Part(engine::GameObject* owner, const engine::Vector3& localCentre, float multiplier) {
  auto* part = engine::GameObject::Create("Part");
  part->layer = kKitEnemyLayer;
  part->transform()->SetParent(owner->transform(), false);
  part->transform()->SetLocalPosition(localCentre);
  part->AddComponent<engine::SphereCollider>()->radius = 0.25f;
  T* receiver = part->AddComponent<T>();
  receiver->_damageMultiplier = multiplier;
  return receiver;
}
// The template's body is in this source file, so other test files can link only against the types
// instantiated here. A further receiver type needs its own line.
template Brannoc::EnemyDamagable* KitEnemyTest::Part<Brannoc::EnemyDamagable>(engine::GameObject*, const engine::Vector3&, float);
template Brannoc::EnemyDamagableHead* KitEnemyTest::Part<Brannoc::EnemyDamagableHead>(engine::GameObject*,
                                                                                     const engine::Vector3&, float);
template Brannoc::ZombieDamagable* KitEnemyTest::Part<Brannoc::ZombieDamagable>(engine::GameObject*, const engine::Vector3&,
                                                                               float);
template Brannoc::ZombieDamagableHead* KitEnemyTest::Part<Brannoc::ZombieDamagableHead>(engine::GameObject*,
                                                                                       const engine::Vector3&, float);

engine::GameObject* KitEnemyTest::WallAt(float z) {
  auto* wall = engine::GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 2, z});
  // Centred at height 2 and 4 tall, the box reaches from the ground to 4, well above an eye at
  // 1.6, and covers x from -10 to 10.
  wall->AddComponent<engine::BoxCollider>()->size = {20, 4, 0.5f};
  return wall;
}

// The rotation is left at its default, so the bullet flies along +z. At 100 units a second for 2
// seconds it covers at most 200 units.
void KitEnemyTest::Shoot(const engine::Vector3& from, float damage) {
  auto* go = engine::GameObject::Create("PlayerBullet");
  go->SetActive(false);
  go->transform()->SetPosition(from);
  auto* bullet = go->AddComponent<Brannoc::PlayerBullet>();
  bullet->damage = damage;
  bullet->speed = 100.0f;
  bullet->lifeTime = 2.0f;
  // With no layer filtered out, the bullet can meet enemy parts as well as walls.
  bullet->hitLayers = engine::Physics::AllLayers;
  go->SetActive(true);
}

}  // namespace kittest
