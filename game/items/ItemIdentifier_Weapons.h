#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Korvane {

class WeaponHandler;

// A weapon slot of the inventory screen. For now what the inventory sets when it builds the
// slot (id and icon); the tap that holsters, draws or switches comes with the pickups work.
class ItemIdentifier_Weapons : public engine::Behaviour {
  ENGINE_COMPONENT(ItemIdentifier_Weapons, engine::Behaviour)

 public:
  int Weapon_ID = 0;
  engine::Ref<engine::Image> Icon;
  engine::Ref<WeaponHandler> _WeaponHandler;
  bool _isHolestered = false;

  void Awake() override;

  void SetUI(const std::shared_ptr<engine::Sprite>& icon);
};

}  // namespace Korvane
