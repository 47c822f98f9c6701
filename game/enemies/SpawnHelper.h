#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace Dravik {

// Marks a zombie made by a wave spawner: it chases `Target` from the start and leaves its wave
// when it dies. The game's levels place their zombies by hand, so no spawner fills the wave
// fields yet; `_waveSpawner` is the spawner's object.
class SpawnHelper : public engine::Behaviour {
  ENGINE_COMPONENT(SpawnHelper, engine::Behaviour)

 public:
  int _myWave = 0;
  engine::Ref<engine::Transform> _mySpawnPoint;
  engine::Ref<engine::GameObject> _waveSpawner;
  engine::Ref<engine::Transform> Target;

  // The zombie is dead: it no longer belongs to a wave.
  void DetachFromWave();
};

}  // namespace Dravik
