#include "MissionFixture.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "game/mission/GameController_Script.h"

namespace missiontest {

void StandInEnemy::Start() {
  if (auto* gcs = engine::FindObjectOfType<GameController_Script>()) gcs->TotalEnemies += 1;
}

void StandInEnemy::Die() {
  if (auto* gcs = engine::FindObjectOfType<GameController_Script>()) gcs->OnZombieDeath();
}

}  // namespace missiontest

ENGINE_REGISTER_NS(missiontest, StandInEnemy) { t.Method("Die", &missiontest::StandInEnemy::Die); }
