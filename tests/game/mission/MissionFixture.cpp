#include "MissionFixture.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/enemies/ZombieHead.h"
#include "game/fps/BulletHits.h"
#include "game/mission/GameController_Script.h"

namespace missiontest {

void StandInEnemy::Start() {
  if (auto* gcs = engine::FindObjectOfType<GameController_Script>()) gcs->TotalEnemies += 1;
}

void StandInEnemy::Die() {
  if (auto* gcs = engine::FindObjectOfType<GameController_Script>()) gcs->OnZombieDeath();
}

int BeheadEveryDog() {
  int n = 0;
  Korvane::BulletHits bullet;
  for (ZombieDogAIController* dog : engine::FindObjectsOfType<ZombieDogAIController>()) {
    if (auto* head = dog->GetComponentInChildren<ZombieHead>(true)) bullet.GiveDamage(head->transform(), nullptr);
    ++n;
  }
  return n;
}

int DogCount() { return static_cast<int>(engine::FindObjectsOfType<ZombieDogAIController>().size()); }

}  // namespace missiontest

ENGINE_REGISTER_NS(missiontest, StandInEnemy) { t.Method("Die", &missiontest::StandInEnemy::Die); }
