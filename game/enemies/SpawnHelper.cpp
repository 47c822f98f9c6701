/*
 * Exposes a zombie's wave links to reflection and cuts them on request.
 */
#include "game/enemies/SpawnHelper.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Dravik, SpawnHelper) {
  using S = Dravik::SpawnHelper;
  t.Field("_myWave", &S::_myWave)
      .Field("_mySpawnPoint", &S::_mySpawnPoint)
      .Field("_waveSpawner", &S::_waveSpawner)
      .Field("Target", &S::Target)
      .Method("DetachFromWave", &S::DetachFromWave);
}

namespace Dravik {

// Only the two references are dropped; _myWave and Target keep their values.
void SpawnHelper::DetachFromWave() {
  _waveSpawner = nullptr;
  _mySpawnPoint = nullptr;
}

}  // namespace Dravik
