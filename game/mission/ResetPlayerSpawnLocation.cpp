/*
 * Moves the level controller's player once, in Awake, to a randomly picked spawn point, or logs a
 * warning when the setup is incomplete.
 */
#include "game/mission/ResetPlayerSpawnLocation.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(ResetPlayerSpawnLocation) {
  t.Field("GCS", &ResetPlayerSpawnLocation::GCS).Field("SpawnLocations", &ResetPlayerSpawnLocation::SpawnLocations);
}

void ResetPlayerSpawnLocation::Awake() {
  if (SpawnLocations.empty() || !GCS || !GCS->Player) {
    engine::Log::Warning("ResetPlayerSpawnLocation on " + gameObject()->name +
                         ": needs the level controller's player and at least one spawn point; the player stays put");
    return;
  }
  // The upper bound is exclusive, so three points give 0, 1 or 2. An empty slot leaves the player
  // unmoved.
  const int k = engine::Random::RangeInt(0, static_cast<int>(SpawnLocations.size()));
  if (engine::Transform* spot = SpawnLocations[k].Get()) GCS->Player->SetPosition(spot->position());
}
