#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/PowerupType.h"

namespace Korvane {

class PowerupsManager;

// A power-up slot of the inventory screen. For now what the inventory sets when it adds the
// slot (its kind); the icon, the count and the tap that uses the power-up come with the
// power-up work.
class ItemIdentifier_Powerups : public engine::Behaviour {
  ENGINE_COMPONENT(ItemIdentifier_Powerups, engine::Behaviour)

 public:
  PowerupType _PowerupType = PowerupType::Healthkit;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> powerupsCountText;
  engine::Ref<PowerupsManager> _PowerupsManager;
  bool isActive = false;

  void Awake() override;
};

}  // namespace Korvane
