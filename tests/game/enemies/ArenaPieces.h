#pragma once
#include <filesystem>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/gc_StateManager.h"

// The pieces the enemy fixtures build their small levels from.
namespace arenapieces {

// The app data folder, an empty log and the menu's choice of environment and level at their
// starts, before a fixture makes its runtime.
void ResetArenaData(const std::filesystem::path& dataDir);

// A box of navigation geometry.
engine::GameObject* NavBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size);
// A floor (top at y = 0) of `size` metres square, navigation geometry.
engine::GameObject* NavFloor(float size);
// Bakes a navigation mesh over every navigation geometry box made so far (a 0 cell size or height
// leaves the surface's own pick); false when it did not bake.
bool BakeNavigation(float agentRadius, float cellSize, float cellHeight);

struct ArenaPlayer {
  Korvane::KorvaneFPSController* fps = nullptr;
  Korvane::gc_StateManager* states = nullptr;
};
// The first-person player at `feet`, movement locked: its capsule, its camera, the damage
// vignette and the state manager its health drives.
ArenaPlayer StillPlayer(const engine::Vector3& feet, int layer);

// A switched-off figure on `layer` at `position` looking along `yaw`: a kinematic body without
// gravity and a 1.8 m capsule.
engine::GameObject* FigureBody(const std::string& name, int layer, const engine::Vector3& position, float yaw);

}  // namespace arenapieces
