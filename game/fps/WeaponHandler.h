#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "game/fps/WeaponClassification.h"

namespace Korvane {

// The weapons the player carries (children of the weapon camera, all off but the one in hand):
// numbers them, places them at their hold poses, equips the first and switches on request.
class WeaponHandler : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponHandler, engine::Behaviour)

 public:
  std::vector<WeaponClassification> Weapons;
  int currentWeapon_ID = 0;
  int nextWeapon_ID = 0;
  float scrollWheelInput = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void EquipWeapon(int from, int to);
  engine::Routine EquipWeaponRoutine(int from, int to);
  void UnequipCurrentWeapon(int id);
  void EquipCurrentWeapon(int id);
  int GetWeaponID(engine::Transform* weapon) const;
  void OnWeaponAdded();
};

}  // namespace Korvane
