#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

namespace Korvane {

// The ammunition HUD and the weapon in hand. For now only the state the player and the awareness
// sensor read; the counters and their texts come with the firearms work.
class gc_AmmoManager : public engine::Behaviour {
  ENGINE_COMPONENT(gc_AmmoManager, engine::Behaviour)

 public:
  static engine::Ref<gc_AmmoManager> Instance;

  engine::Ref<engine::Transform> _currentWeapon;
  int currentWeaponCurrentAmmo = 0;
  bool isReloading = false;
  bool isEquipping = false;
  bool isThrowing = false;

  void Awake() override;
};

}  // namespace Korvane
