#include "app/PilotSenses.h"

#include <algorithm>

#include "engine/nav/NavMesh.h"
#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyDamagableHead.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/enemies/Turret.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/enemies/ZombieDamagableHead.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/enemies/ZombieHead.h"
#include "game/fps/CameraController.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/mission/GameController_Script.h"
#include "game/mission/DoorKey.h"
#include "game/mission/LevelTarget.h"

namespace app {

namespace {
constexpr float kBodyLift = 1.0f;   // an enemy without a collider: aim this far above its feet
constexpr float kEyeHeight = 1.7f;  // without a camera: the eye above the player's feet
constexpr float kProbeRadius = 0.3f;
constexpr float kKneeHeight = 0.65f;  // the probe's lowest point clears a 0.3 m step
constexpr float kChestHeight = 1.3f;
constexpr float kWalkableNormalY = 0.7f;  // a ramp up to 45 degrees is floor, not a wall
constexpr float kGroundBelow = 1.0f;      // a drop deeper than this below the feet is a ledge
constexpr float kPathSnap = 3.0f;  // how far from the mesh a point may lie and still be found on it

engine::Vector3 MiddleOf(const engine::GameObject& object, const engine::Vector3& fallback) {
  auto* collider = object.GetComponent<engine::Collider>();
  return collider && collider->isActiveAndEnabled() ? collider->bounds().center : fallback;
}

template <class Head>
PilotEnemy Describe(engine::GameObject& root, bool walks, bool shoots = false) {
  PilotEnemy e;
  e.root = &root;
  e.position = root.transform()->position();
  e.body = MiddleOf(root, e.position + engine::Vector3::up() * kBodyLift);
  e.head = e.body;
  if (auto* head = root.GetComponentInChildren<Head>()) {
    e.head = MiddleOf(*head->gameObject(), e.body);
    e.hasHead = true;
  }
  e.walks = walks;
  e.shoots = shoots;
  return e;
}

// Everything that stops a walking player: not the player, its weapons, or the trigger volumes.
int BodyBlockers() {
  return engine::Physics::DefaultRaycastLayers & ~(1 << engine::LayerMask::NameToLayer("Player")) &
         ~(1 << engine::LayerMask::NameToLayer("Weapon"));
}
}  // namespace

bool PilotSenses::Refresh() {
  enemies_.clear();
  if (!level_ || !level_->isActiveAndEnabled()) level_ = engine::FindObjectOfType<GameController_Script>();
  player_ = Korvane::KorvaneFPSController::Instance;
  if (!level_ || !player_) return false;

  // Whatever registers with the level controller: zombies, dogs, soldiers and the stand-in targets.
  for (auto* zombie : engine::FindObjectsOfType<Dravik::DravikZombieStateManager>())
    if (zombie->currentZombieState != Dravik::ZombieStates::Die)
      enemies_.push_back(Describe<ZombieHead>(*zombie->gameObject(), true));
  for (auto* dog : engine::FindObjectsOfType<ZombieDogAIController>())
    if (dog->isAlive) enemies_.push_back(Describe<ZombieHead>(*dog->gameObject(), true));
  for (auto* soldier : engine::FindObjectsOfType<AISoldierScript>())
    if (soldier->health > 0.0f) enemies_.push_back(Describe<AISoldierHead>(*soldier->gameObject(), false, true));
  // The kit's soldiers and zombies, which the level controller does not count.
  for (auto* kit : engine::FindObjectsOfType<Brannoc::EnemyBehaviour>())
    if (kit->IsAlive()) enemies_.push_back(Describe<Brannoc::EnemyDamagableHead>(*kit->gameObject(), false, true));
  for (auto* kit : engine::FindObjectsOfType<Brannoc::ZombieBehaviour>())
    if (kit->IsAlive()) enemies_.push_back(Describe<Brannoc::ZombieDamagableHead>(*kit->gameObject(), true));
  for (auto* target : engine::FindObjectsOfType<LevelTarget>())
    if (!target->isDead) enemies_.push_back(Describe<ZombieHead>(*target->gameObject(), false));
  AddTurrets();
  AddShooters();
  return true;
}

// The kit's riflemen shoot from afar; the companions fight on the player's side and are left be.
void PilotSenses::AddShooters() {
  for (auto* shooter : engine::FindObjectsOfType<Korvane::ShooterAIStateManager>()) {
    if (shooter->_AIType != Korvane::AIType::Enemy || shooter->dead()) continue;
    PilotEnemy e = Describe<Korvane::ShooterAIStateManager>(*shooter->gameObject(), false, true);
    e.hasHead = false;
    enemies_.push_back(e);
  }
}

// A turret stands still and shoots from afar: aimed at the middle of its housing, like a soldier.
void PilotSenses::AddTurrets() {
  for (auto* turret : engine::FindObjectsOfType<Korvane::Turret>()) {
    if (turret->_turretHealth.destroyed) continue;
    PilotEnemy e = Describe<Korvane::Turret>(*turret->gameObject(), false, true);
    e.hasHead = false;
    if (engine::Transform* gun = turret->TurretGun.Get()) e.body = e.head = gun->position();
    enemies_.push_back(e);
  }
}

GameController_Script* PilotSenses::level() const { return level_.Get(); }
Korvane::KorvaneFPSController* PilotSenses::player() const { return player_.Get(); }

Korvane::CameraController* PilotSenses::view() const {
  return player_ ? player_->camController.Get() : nullptr;
}

Korvane::gc_AmmoManager* PilotSenses::ammo() const { return Korvane::gc_AmmoManager::Instance.Get(); }

Korvane::WeaponShooter* PilotSenses::firearm() const {
  auto* manager = ammo();
  return manager ? manager->CurrentShooter() : nullptr;
}

engine::Vector3 PilotSenses::eye() const {
  if (auto* gun = firearm(); gun && gun->weaponCam) return gun->weaponCam->transform()->position();
  if (auto* rig = view()) return rig->transform()->position();
  return feet() + engine::Vector3::up() * kEyeHeight;
}

engine::Vector3 PilotSenses::viewForward() const {
  if (auto* gun = firearm(); gun && gun->weaponCam) return gun->weaponCam->transform()->forward();
  if (auto* rig = view()) return rig->transform()->forward();
  return engine::Vector3::forward();
}

engine::Vector3 PilotSenses::feet() const {
  return player_ ? player_->transform()->position() : engine::Vector3::zero();
}

float PilotSenses::shotRange() const {
  auto* gun = firearm();
  return gun ? gun->shooterProperties.ShootRange : 0.0f;
}

int PilotSenses::ShotMask() const {
  auto* gun = firearm();
  return gun ? gun->shooterProperties.hitMask.value : engine::Physics::DefaultRaycastLayers;
}

bool PilotSenses::CanSee(const engine::Vector3& point, const engine::GameObject& enemy) const {
  const engine::Vector3 from = eye();
  const engine::Vector3 to = point - from;
  const float distance = to.magnitude();
  if (distance < 1e-3f) return true;
  // The same ray a shot takes, so "seen" means "a shot would land".
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, to / distance, hit, distance + 0.5f, ShotMask())) return false;
  return hit.collider && hit.collider->transform()->IsChildOf(enemy.transform());
}

std::vector<engine::Vector3> PilotSenses::KeysInSight(float range) const {
  std::vector<engine::Vector3> keys;
  const engine::Vector3 from = eye();
  for (Korvane::DoorKey* key : engine::FindObjectsOfType<Korvane::DoorKey>()) {
    if (key->hasPicked) continue;
    const engine::Vector3 to = key->transform()->position() - from;
    const float distance = to.magnitude();
    if (distance > range) continue;
    // Walls and crates hide a key; its own trigger and other sensors do not.
    if (distance > 1e-3f && engine::Physics::Raycast(from, to / distance, distance, engine::Physics::DefaultRaycastLayers,
                                                     engine::QueryTriggerInteraction::Ignore))
      continue;
    keys.push_back(key->transform()->position());
  }
  std::sort(keys.begin(), keys.end(), [&from](const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3::Distance(a, from) < engine::Vector3::Distance(b, from);
  });
  return keys;
}

const PilotEnemy* PilotSenses::InCrosshair() const {
  if (!firearm()) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(eye(), viewForward(), hit, shotRange(), ShotMask())) return nullptr;
  return hit.collider ? EnemyOwning(hit.collider->gameObject()) : nullptr;
}

const PilotEnemy* PilotSenses::EnemyOwning(const engine::GameObject* hit) const {
  if (!hit) return nullptr;
  for (const auto& e : enemies_)
    if (e.root && hit->transform()->IsChildOf(e.root->transform())) return &e;
  return nullptr;
}

bool PilotSenses::Clear(const engine::Vector3& dir, float distance) const {
  engine::Vector3 flat(dir.x, 0.0f, dir.z);
  if (flat.sqrMagnitude() < 1e-6f) return true;
  flat = flat.normalized();
  const engine::Vector3 base = feet();
  // Knee and chest height: crates and overhangs stop a body; steps it climbs pass under the knee.
  for (float h : {kKneeHeight, kChestHeight}) {
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(base + engine::Vector3::up() * h, kProbeRadius, flat, hit, distance, BodyBlockers(),
                                    engine::QueryTriggerInteraction::Ignore) &&
        hit.normal.y < kWalkableNormalY)
      return false;
  }
  // Ground to stand on where the step ends: no walking off a ledge or the edge of the world.
  const engine::Vector3 ahead = base + flat * distance;
  if (!engine::Physics::Raycast(ahead + engine::Vector3::up() * kChestHeight, engine::Vector3::down(),
                                kChestHeight + kGroundBelow, BodyBlockers(), engine::QueryTriggerInteraction::Ignore))
    return false;
  // And, where there is a navigation mesh, no leaving it.
  engine::NavMeshHit start, edge;
  if (engine::NavMesh::isBaked() && engine::NavMesh::SamplePosition(base, start, 1.0f, engine::NavMesh::AllAreas) &&
      engine::NavMesh::Raycast(start.position, start.position + flat * distance, edge, engine::NavMesh::AllAreas))
    return false;
  return true;
}

std::vector<engine::Vector3> PilotSenses::PathTo(const engine::Vector3& to) const {
  if (!engine::NavMesh::isBaked()) return {};
  engine::NavMeshHit start, end;
  if (!engine::NavMesh::SamplePosition(feet(), start, kPathSnap, engine::NavMesh::AllAreas)) return {};
  if (!engine::NavMesh::SamplePosition(to, end, kPathSnap, engine::NavMesh::AllAreas)) end.position = to;
  engine::NavMeshPath path;
  if (!engine::NavMesh::CalculatePath(start.position, end.position, engine::NavMesh::AllAreas, path)) return {};
  return path.corners;
}

}  // namespace app

namespace app {

std::vector<engine::Bounds> PilotSenses::CoverNear(float radius) const {
  constexpr float kLargestCrate = 3.0f;  // metres a side: anything bigger is a wall
  std::vector<engine::Bounds> out;
  for (engine::Collider* c : engine::Physics::OverlapSphere(feet(), radius, engine::LayerMask::GetMask("Obstacle"),
                                                           engine::QueryTriggerInteraction::Ignore)) {
    const engine::Bounds b = c->bounds();
    if (b.size().x <= kLargestCrate && b.size().z <= kLargestCrate) out.push_back(b);
  }
  return out;
}

float PilotSenses::HealthLeft() const {
  const Korvane::KorvaneFPSController* p = player();
  if (!p || p->Health.Health <= 0 || p->Health.currentHealth <= 0) return 1.0f;
  return static_cast<float>(p->Health.currentHealth) / static_cast<float>(p->Health.Health);
}

}  // namespace app
