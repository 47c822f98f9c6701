#pragma once
#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "game/fps/ButtonInput.h"

// A tester's shortcut on the in-level weapon holder: Y presses the change-weapon touch button
// once. Only with the debugKeys deployment setting (never in release builds).
class SetLatestWeapon : public engine::Behaviour {
  ENGINE_COMPONENT(SetLatestWeapon, engine::Behaviour)

 public:
  engine::Ref<Korvane::ButtonInput> WeaponChangeButton;
  int LastPurchasedGun = 3;  // only logged

  void Update() override;
  // The number of the first active weapon below this object, or 1 when none is.
  int GetCurrentGunID() const;

 private:
  engine::Routine ChangeWeapon();
};
