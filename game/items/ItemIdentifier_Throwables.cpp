#include "game/items/ItemIdentifier_Throwables.h"

#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "game/fps/Inventory.h"

ENGINE_REGISTER_NS(Korvane, ItemIdentifier_Throwables) {
  using I = Korvane::ItemIdentifier_Throwables;
  t.Field("itemName", &I::itemName).Field("_Inventory", &I::_Inventory);
}

namespace Korvane {

void ItemIdentifier_Throwables::Awake() { _Inventory = engine::FindObjectOfType<Inventory>(); }

void ItemIdentifier_Throwables::SetUI(const std::shared_ptr<engine::Sprite>& icon) {
  engine::Transform* child = transform()->Find("Icon");
  engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
  if (image) image->sprite = icon;
}

}  // namespace Korvane
