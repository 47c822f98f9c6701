#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "game/fps/WeaponClassification.h"

namespace Korvane {

class KorvaneFPSController;
class WeaponProceduralKorvane;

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
  // Holsters `from`, then draws `to`. Start it on this handler (EquipWeapon does): a routine
  // owned by an object that switches itself off would stop halfway.
  engine::Routine EquipWeaponRoutine(int from, int to);
  void UnequipCurrentWeapon(int id);
  void EquipCurrentWeapon(int id);
  int GetWeaponID(engine::Transform* weapon) const;
  void OnWeaponAdded();

  // The id of the weapon the ammunition manager holds as current (0 when there is none).
  static int CurrentWeaponID();

 private:
  engine::Routine SetUpEntries();
  engine::Routine FirstEquip();
  void TryNext();
  void TryPrevious();
  void LeaveAim();
  void CopyFromComponent(WeaponClassification& entry, int id, bool copyOwned);
  void MakeCurrent(WeaponClassification& entry);
  void SetRestPose(WeaponClassification& entry);
  // Where a hidden weapon waits: its hold pose pushed by the equip offsets.
  void PlaceAtOffsetPose(WeaponClassification& entry, WeaponProceduralKorvane& motion);
  engine::Coroutine StartDraw(WeaponClassification& entry);
  engine::Coroutine StartHolster(WeaponClassification& entry);
  bool ValidIndex(int id, const char* what) const;
  // Holds switch input refused for as long as a switch routine runs.
  struct SwitchBusy;

  engine::Ref<KorvaneFPSController> player_;
  int switchesRunning_ = 0;  // covers the frame between the holster's end and the draw's start
};

}  // namespace Korvane
