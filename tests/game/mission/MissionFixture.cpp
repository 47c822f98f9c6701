#include "MissionFixture.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/Turret.h"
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
    // Counts a dog even when no head was found on it, so the result is dogs visited, not kills.
    ++n;
  }
  return n;
}

int DogCount() { return static_cast<int>(engine::FindObjectsOfType<ZombieDogAIController>().size()); }

int DestroyEveryTurret() {
  int n = 0;
  Korvane::BulletHits rounds;
  // Equal bounds leave no spread in the damage of a shot.
  rounds.minDamage = rounds.maxDamage = 25;
  for (Korvane::Turret* turret : engine::FindObjectsOfType<Korvane::Turret>()) {
    // Held by ref: the shot that destroys it removes the component at the frame's end.
    engine::Ref<Korvane::Turret> held(turret);
    // The cap of 100 shots ends the loop for a turret that never gets destroyed.
    for (int shot = 0; held && !held->_turretHealth.destroyed && shot < 100; ++shot)
      rounds.GiveDamage(turret->transform(), nullptr);
    ++n;
  }
  return n;
}

// Leaves out destroyed turrets that are still in the scene, so take this count before calling
// DestroyEveryTurret.
int TurretCount() {
  int n = 0;
  for (Korvane::Turret* turret : engine::FindObjectsOfType<Korvane::Turret>())
    if (!turret->_turretHealth.destroyed) ++n;
  return n;
}

}  // namespace missiontest

// Registers Die under its name, so it can be looked up through reflection.
ENGINE_REGISTER_NS(missiontest, StandInEnemy) { t.Method("Die", &missiontest::StandInEnemy::Die); }
