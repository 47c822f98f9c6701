#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/fps/Throwables.h"
#include "game/fps/WeaponClassification.h"

namespace Korvane {

// What one save slot holds of the player, as the JSON text stored under the slot's key. Engine
// object references are written as {"instanceID": n} and never read back: the restore finds
// weapons, hand models and icons again by name.
struct PlayerSaveRecord {
  std::string SlotKey;
  int PlayerCurrentHealth = 0;
  engine::Vector3 PlayerPosition;
  std::vector<WeaponClassification> PlayerWeapons;
  std::vector<Throwables> PlayerThrowables;

  std::string ToJson() const;
  // Overwrites the fields from `text`, key by key (a key that is absent keeps its value), each
  // value checked for its kind, range and length. On any fault nothing changes and `reason`
  // names the key and what was wrong.
  bool FromJsonOverwrite(const std::string& text, std::string& reason);
};

}  // namespace Korvane
