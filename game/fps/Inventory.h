#pragma once
#include "engine/object/Behaviour.h"

namespace Korvane {

class WeaponHandler;

// The pause-style item screen with weapons, power-ups and throwables tabs.
class Inventory : public engine::Behaviour {
  ENGINE_COMPONENT(Inventory, engine::Behaviour)

 public:
  static engine::Ref<Inventory> Instance;

  bool inventoryIsOpen = false;
  bool PauseGameWhileOpen = true;
  engine::Ref<WeaponHandler> _WeaponHandler;

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace Korvane
