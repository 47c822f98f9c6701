#pragma once
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

class GameController_Script;
namespace Korvane {
class CameraController;
class KorvaneFPSController;
class WeaponShooter;
class gc_AmmoManager;
}  // namespace Korvane

namespace app {

// One enemy still standing, as the pilot sees it.
struct PilotEnemy {
  engine::Ref<engine::GameObject> root;
  engine::Vector3 position;  // where it stands
  engine::Vector3 body;      // the middle of its body collider
  engine::Vector3 head;      // the middle of its head collider (the body when it has none)
  bool hasHead = false;
  bool walks = false;  // it comes at the player (a zombie), so distance matters
  bool shoots = false;  // it fires from afar (a soldier), so cover matters
};

// What the pilot knows of the running level: the player, the view, the weapon in hand and the
// enemies still alive, with the line-of-sight and path queries it decides by. It only reads.
class PilotSenses {
 public:
  // Looks at the world again; false while no level runs (loading screen, menus).
  bool Refresh();

  GameController_Script* level() const;
  Korvane::KorvaneFPSController* player() const;
  Korvane::CameraController* view() const;
  Korvane::gc_AmmoManager* ammo() const;
  Korvane::WeaponShooter* firearm() const;  // the firearm in hand, or null
  const std::vector<PilotEnemy>& enemies() const { return enemies_; }

  engine::Vector3 eye() const;          // where shots start
  engine::Vector3 viewForward() const;  // where they go
  engine::Vector3 feet() const;         // the player's position on the ground
  float shotRange() const;

  // True when a shot from the eye toward `point` would hit `enemy` before anything else.
  bool CanSee(const engine::Vector3& point, const engine::GameObject& enemy) const;
  // The enemy a shot fired now would hit, or null.
  const PilotEnemy* InCrosshair() const;
  // True when the player's body can move `distance` along the horizontal direction `dir`.
  bool Clear(const engine::Vector3& dir, float distance) const;
  // The corners of a walkable path to `to` (the first is where the player stands); empty without
  // a navigation mesh or a path.
  std::vector<engine::Vector3> PathTo(const engine::Vector3& to) const;
  // Crate-sized obstacles within `radius` of the player's feet (walls are no cover to walk to).
  std::vector<engine::Bounds> CoverNear(float radius) const;
  // Door keys still lying in the level, nearest first, that the eye sees within `range`.
  std::vector<engine::Vector3> KeysInSight(float range) const;
  // The player's health as a fraction of its full health (1 before it starts).
  float HealthLeft() const;

 private:
  int ShotMask() const;
  void AddTurrets();
  void AddShooters();
  const PilotEnemy* EnemyOwning(const engine::GameObject* hit) const;

  engine::Ref<GameController_Script> level_;
  engine::Ref<Korvane::KorvaneFPSController> player_;
  std::vector<PilotEnemy> enemies_;
};

}  // namespace app
