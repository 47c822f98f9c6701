#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/PowerupType.h"

namespace Korvane {

class PowerupsManager;

// A power-up slot of the inventory screen: the kind's icon and stock; a tap uses one. While the
// kind runs the slot is greyed out and cannot be pressed.
class ItemIdentifier_Powerups : public engine::Behaviour {
  ENGINE_COMPONENT(ItemIdentifier_Powerups, engine::Behaviour)

 public:
  PowerupType _PowerupType = PowerupType::Healthkit;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> powerupsCountText;
  engine::Ref<PowerupsManager> _PowerupsManager;
  bool isActive = false;

  void Awake() override;
  void Update() override;

  void OnItemSelect();
  // The kind's icon and stock from the manager.
  void SetUI();
};

}  // namespace Korvane
