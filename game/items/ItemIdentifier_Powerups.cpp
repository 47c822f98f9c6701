#include "game/items/ItemIdentifier_Powerups.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "game/items/PowerupsManager.h"

ENGINE_REGISTER_NS(Korvane, ItemIdentifier_Powerups) {
  using I = Korvane::ItemIdentifier_Powerups;
  t.Field("_PowerupType", &I::_PowerupType)
      .Field("Icon", &I::Icon)
      .Field("powerupsCountText", &I::powerupsCountText)
      .Field("_PowerupsManager", &I::_PowerupsManager)
      .Field("isActive", &I::isActive);
}

namespace Korvane {

void ItemIdentifier_Powerups::Awake() { _PowerupsManager = engine::FindObjectOfType<PowerupsManager>(); }

}  // namespace Korvane
