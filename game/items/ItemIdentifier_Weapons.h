#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Korvane {

class WeaponHandler;

// A weapon slot of the inventory screen. A tap on the weapon in hand holsters it and a second
// tap draws it; a tap on another weapon switches to it. Greyed out while the player reloads,
// switches or throws.
class ItemIdentifier_Weapons : public engine::Behaviour {
  ENGINE_COMPONENT(ItemIdentifier_Weapons, engine::Behaviour)

 public:
  int Weapon_ID = 0;
  engine::Ref<engine::Image> Icon;
  engine::Ref<WeaponHandler> _WeaponHandler;
  bool _isHolestered = false;

  void Awake() override;
  void Update() override;

  void OnItemSelect();
  void SetUI(const std::shared_ptr<engine::Sprite>& icon);
};

}  // namespace Korvane
