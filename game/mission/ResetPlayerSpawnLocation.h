#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

class GameController_Script;

// Puts the player at one of the spawn points, chosen at random, when the level starts.
class ResetPlayerSpawnLocation : public engine::Behaviour {
  ENGINE_COMPONENT(ResetPlayerSpawnLocation, engine::Behaviour)

 public:
  engine::Ref<GameController_Script> GCS;
  std::vector<engine::Ref<engine::Transform>> SpawnLocations;

  void Awake() override;
};
