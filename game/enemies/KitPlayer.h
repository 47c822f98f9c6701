#pragma once
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace Brannoc {

class ZombieBehaviour;

// How the kit's enemies and zombies meet the player they fight. The kit was made for its own
// third-person player; until that player exists they fight the first-person one, and this is the
// one place that knows it: the player's transform, what counts as the player's body, its noise,
// whether it drives, whether it lives, and how a zombie's blow reaches it.
struct KitPlayer {
  // The current first-person player (its process-wide instance), or null.
  static engine::Transform* Find();
  // The object or one of its parents carries the first-person controller.
  static bool IsPlayerBody(const engine::GameObject* object);
  // Metres at which zombies hear the player: 5 while it moves on foot, 0 standing still.
  static float Noise();
  // The first-person player has no vehicles.
  static bool IsDriving() { return false; }
  // No player, or one whose health has run out.
  static bool IsDead();
  // A zombie's blow: its damage, rounded, through the player's health.
  static void OnZombieHit(engine::GameObject* playerBody, const ZombieBehaviour& zombie);

  static constexpr float kMovingNoise = 5.0f;
};

}  // namespace Brannoc
