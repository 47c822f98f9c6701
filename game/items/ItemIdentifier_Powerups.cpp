/*
 * Turns a tap on an inventory slot into the use of one power-up and shows the stock left. Awake
 * finds the manager, binds the tap and fills the slot in. After that the slot and the manager
 * share the isActive flag: a tap sets it, the manager clears it and Update turns it into the
 * slot's dimming.
 */
#include "game/items/ItemIdentifier_Powerups.h"

#include <string>

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/items/PowerupsManager.h"
#include "game/items/SlotButton.h"

ENGINE_REGISTER_NS(Korvane, ItemIdentifier_Powerups) {
  using I = Korvane::ItemIdentifier_Powerups;
  t.Field("_PowerupType", &I::_PowerupType)
      .Field("Icon", &I::Icon)
      .Field("powerupsCountText", &I::powerupsCountText)
      .Field("_PowerupsManager", &I::_PowerupsManager)
      .Field("isActive", &I::isActive)
      .Method("OnItemSelect", &I::OnItemSelect)
      .Method("SetUI", &I::SetUI);
}

namespace Korvane {

void ItemIdentifier_Powerups::Awake() {
  _PowerupsManager = engine::FindObjectOfType<PowerupsManager>();
  BindSlotButton(*this, &ItemIdentifier_Powerups::OnItemSelect);
  SetUI();
}

void ItemIdentifier_Powerups::Update() { DimSlot(*this, isActive); }

void ItemIdentifier_Powerups::OnItemSelect() {
  // Marked before Consume, not after: a health kit's Consume clears the mark again, and setting it
  // afterwards would leave the slot dimmed while kits remain.
  isActive = true;
  if (_PowerupsManager) _PowerupsManager->Consume(_PowerupType);
}

void ItemIdentifier_Powerups::SetUI() {
  // A slot added while the inventory screen is shut has not woken yet: it has no manager of its own.
  if (!_PowerupsManager) _PowerupsManager = PowerupsManager::Instance;
  if (!_PowerupsManager) return;
  if (Icon) Icon->sprite = _PowerupsManager->Icon(_PowerupType);
  if (powerupsCountText) powerupsCountText->text = std::to_string(_PowerupsManager->Count(_PowerupType));
}

}  // namespace Korvane
