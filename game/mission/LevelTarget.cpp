/*
 * Adds itself to the controller's TotalEnemies at start and reports its death through
 * OnZombieDeath; with no controller it still switches off.
 */
#include "game/mission/LevelTarget.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(LevelTarget) { t.Field("isDead", &LevelTarget::isDead).Method("Die", &LevelTarget::Die); }

void LevelTarget::Start() {
  if (auto* gcs = engine::FindObjectOfType<GameController_Script>()) gcs->TotalEnemies += 1;
}

void LevelTarget::Die() {
  if (isDead) return;
  // Set before the report, so a Die call made during OnZombieDeath returns at once.
  isDead = true;
  if (auto* gcs = engine::FindObjectOfType<GameController_Script>()) gcs->OnZombieDeath();
  gameObject()->SetActive(false);
}
