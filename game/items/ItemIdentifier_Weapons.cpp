#include "game/items/ItemIdentifier_Weapons.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "game/fps/WeaponHandler.h"

ENGINE_REGISTER_NS(Korvane, ItemIdentifier_Weapons) {
  using I = Korvane::ItemIdentifier_Weapons;
  t.Field("Weapon_ID", &I::Weapon_ID)
      .Field("Icon", &I::Icon)
      .Field("_WeaponHandler", &I::_WeaponHandler)
      .Field("_isHolestered", &I::_isHolestered);
}

namespace Korvane {

void ItemIdentifier_Weapons::Awake() { _WeaponHandler = engine::FindObjectOfType<WeaponHandler>(); }

void ItemIdentifier_Weapons::SetUI(const std::shared_ptr<engine::Sprite>& icon) {
  if (Icon) Icon->sprite = icon;
}

}  // namespace Korvane
