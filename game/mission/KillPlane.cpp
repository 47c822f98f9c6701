#include "game/mission/KillPlane.h"

#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER(KillPlane) {}

void KillPlane::Update() {
  Korvane::KorvaneFPSController* player = Korvane::KorvaneFPSController::Instance.Get();
  if (!player || player->transform()->position().y >= transform()->position().y) return;
  Korvane::PlayerHealth& health = player->Health;
  if (health.currentHealth <= 0) return;  // dead already (or not started): one death is enough
  engine::Log::Info("Kill plane: the player fell out of the level");
  // Asked again each frame the player is still alive down here (an invincibility power-up
  // only delays it).
  health.OnDamage(health.currentHealth);
}
