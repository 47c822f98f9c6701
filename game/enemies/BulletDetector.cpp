/*
 * Takes kDamage from the player's health at each trigger entry, whatever entered; without a KFPSC
 * it only logs.
 */
#include "game/enemies/BulletDetector.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER(BulletDetector) { t.Field("KFPSC", &BulletDetector::KFPSC); }

void BulletDetector::OnTriggerEnter(engine::Collider*) {
  engine::Log::Info("OnCollisionEnter");
  if (Korvane::KorvaneFPSController* player = KFPSC.Get()) player->Health.OnDamage(kDamage);
}
