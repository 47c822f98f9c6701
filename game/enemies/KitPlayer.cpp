/*
 * Answers questions about the player from the first-person controller's Instance, read afresh in
 * each call that needs it. With no controller there is a null transform, no noise and a player
 * that counts as dead.
 */
#include "game/enemies/KitPlayer.h"

#include <cmath>

#include "game/enemies/ZombieBehaviour.h"
#include "game/fps/KorvaneFPSController.h"

namespace Brannoc {

engine::Transform* KitPlayer::Find() {
  Korvane::KorvaneFPSController* player = Korvane::KorvaneFPSController::Instance.Get();
  return player ? player->transform() : nullptr;
}

bool KitPlayer::IsPlayerBody(const engine::GameObject* object) {
  return object && const_cast<engine::GameObject*>(object)->GetComponentInParent<Korvane::KorvaneFPSController>(true);
}

float KitPlayer::Noise() {
  Korvane::KorvaneFPSController* player = Korvane::KorvaneFPSController::Instance.Get();
  if (!player) return 0.0f;
  engine::Vector3 v = player->moveDir;
  // Vertical motion is dropped, so (0, -9, 0) gives 0 and (3, -9, 0) gives 5.
  v.y = 0.0f;
  return v.magnitude() > 0.1f ? kMovingNoise : 0.0f;
}

bool KitPlayer::IsDead() {
  Korvane::KorvaneFPSController* player = Korvane::KorvaneFPSController::Instance.Get();
  return !player || player->Health.currentHealth <= 0;
}

void KitPlayer::OnZombieHit(engine::GameObject* playerBody, const ZombieBehaviour& zombie) {
  auto* player = playerBody ? playerBody->GetComponentInParent<Korvane::KorvaneFPSController>(true) : nullptr;
  // lround rounds halves away from zero, so a damage of 12.5 costs 13.
  if (player) player->Health.OnDamage(static_cast<int>(std::lround(zombie.damage)));
}

}  // namespace Brannoc
