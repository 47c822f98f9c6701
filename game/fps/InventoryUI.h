#pragma once
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Korvane {

// The parts of the inventory screen: its canvas, one slot container, tab button and slot
// template per tab, and the slots created so far.
struct InventoryUI {
  engine::Ref<engine::GameObject> InventoryCanvas;
  engine::Ref<engine::RectTransform> SlotsContainer_Weapons;
  engine::Ref<engine::RectTransform> SlotsContainer_Powerups;
  engine::Ref<engine::RectTransform> SlotsContainer_Throwables;
  engine::Ref<engine::CanvasGroup> WeaponsButton;
  engine::Ref<engine::CanvasGroup> PowerupsButton;
  engine::Ref<engine::CanvasGroup> ThrowablesButton;
  engine::Ref<engine::GameObject> slotTemplate_Weapons;
  engine::Ref<engine::GameObject> slotTemplate_Powerups;
  engine::Ref<engine::GameObject> slotTemplate_Throwables;
  std::vector<engine::Ref<engine::GameObject>> allSlots_Weapons;
  std::vector<engine::Ref<engine::GameObject>> allSlots_Powerups;
  std::vector<engine::Ref<engine::GameObject>> allSlots_Throwables;

  // Finds the canvas (the scene object named "Inventory") and its parts by their names. Each part
  // not found logs one line and stays empty; false when there is no canvas.
  bool FindParts();

  static void Reflect(engine::RecordBuilder<InventoryUI>& b);
};

}  // namespace Korvane
