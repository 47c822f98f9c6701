/*
 * Passes a tap on a slot to the inventory as a throwable's name and sets the slot's picture. Awake
 * looks the inventory up and binds the tap, while OnItemSelect falls back to Inventory::Instance
 * if it holds no inventory yet.
 */
#include "game/items/ItemIdentifier_Throwables.h"

#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "game/fps/Inventory.h"
#include "game/items/SlotButton.h"

ENGINE_REGISTER_NS(Korvane, ItemIdentifier_Throwables) {
  using I = Korvane::ItemIdentifier_Throwables;
  t.Field("itemName", &I::itemName).Field("_Inventory", &I::_Inventory).Method("OnItemSelect", &I::OnItemSelect);
}

namespace Korvane {

void ItemIdentifier_Throwables::Awake() {
  _Inventory = engine::FindObjectOfType<Inventory>();
  BindSlotButton(*this, &ItemIdentifier_Throwables::OnItemSelect);
}

void ItemIdentifier_Throwables::OnItemSelect() {
  // A slot added while the inventory screen is shut has not woken yet.
  if (!_Inventory) _Inventory = Inventory::Instance;
  if (_Inventory) _Inventory->OnSelectThrowableItem(itemName);
}

// A slot without that child, or whose child has no Image, is left as it is.
void ItemIdentifier_Throwables::SetUI(const std::shared_ptr<engine::Sprite>& icon) {
  engine::Transform* child = transform()->Find("Icon");
  engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
  if (image) image->sprite = icon;
}

}  // namespace Korvane
