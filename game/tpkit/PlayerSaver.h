#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "game/fps/Throwables.h"
#include "game/fps/WeaponClassification.h"

namespace Korvane {

class SaveComponentsHelper;

// The first-person player's save slots: writes the player (position, health, weapons with their
// rounds, throwables) and the scene under a slot key, and restores the slot named by
// "LastSavedKey" when the player is enabled. A slot that cannot be read is logged and left
// alone; the level then starts as authored.
class PlayerSaver : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerSaver, engine::Behaviour)

 public:
  static constexpr const char* kLastSavedKey = "LastSavedKey";

  std::string SlotKey;
  int PlayerCurrentHealth = 0;
  engine::Vector3 PlayerPosition;
  std::vector<WeaponClassification> PlayerWeapons;
  std::vector<Throwables> PlayerThrowables;
  bool InvokeOnResumeEvent = false;  // not saved
  engine::Ref<SaveComponentsHelper> _saveComponentsHelper;  // found on enable, not saved

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Restores the slot named by "LastSavedKey" (nothing when none is stored).
  void SetPlayerData();
  void SavePlayerData(const std::string& key);
  void GetPlayerData();
  void RetrieveWeaponsFromHelper();
  void RetrieveThrowablesFromHelper();
};

}  // namespace Korvane
