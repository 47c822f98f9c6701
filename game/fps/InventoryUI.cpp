/*
 * Locates the pieces of the inventory screen in the loaded scene and stores references to them.
 * FindParts looks up the canvas first and then resolves the containers and tab buttons beneath it
 * through FindPart, which falls back to FindByName for a bare name. A missing canvas ends the
 * search, while a missing part only leaves its own reference empty. Slot templates and slot lists
 * are registered in Reflect but not filled by the search.
 */
#include "game/fps/InventoryUI.h"

#include <string>

#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"

namespace Korvane {

namespace {

// Depth-first search below root, which is not tested itself. The whole subtree of one child is
// searched before its next sibling, so with duplicate names a deep match under the first child
// wins over a direct second child.
engine::Transform* FindByName(engine::Transform* root, const std::string& name) {
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    if (child->name() == name) return child;
    if (engine::Transform* deeper = FindByName(child, name)) return deeper;
  }
  return nullptr;
}

// A path, or for a single name any descendant of that name (tab buttons sit in their own row).
template <class T>
T* FindPart(const engine::GameObject& canvas, const std::string& path) {
  engine::Transform* found = canvas.transform()->Find(path);
  if (!found && path.find('/') == std::string::npos) found = FindByName(canvas.transform(), path);
  // An object that exists but lacks the wanted component counts as missing too, and gets the same
  // warning.
  T* part = found ? found->GetComponent<T>() : nullptr;
  if (!part) engine::Log::Warning("Inventory: no \"" + path + "\" under the inventory canvas; that part stays empty");
  return part;
}

}  // namespace

void InventoryUI::Reflect(engine::RecordBuilder<InventoryUI>& b) {
  using U = InventoryUI;
  b.Field("InventoryCanvas", &U::InventoryCanvas)
      .Field("SlotsContainer_Weapons", &U::SlotsContainer_Weapons)
      .Field("SlotsContainer_Powerups", &U::SlotsContainer_Powerups)
      .Field("SlotsContainer_Throwables", &U::SlotsContainer_Throwables)
      .Field("WeaponsButton", &U::WeaponsButton)
      .Field("PowerupsButton", &U::PowerupsButton)
      .Field("ThrowablesButton", &U::ThrowablesButton)
      .Field("slotTemplate_Weapons", &U::slotTemplate_Weapons)
      .Field("slotTemplate_Powerups", &U::slotTemplate_Powerups)
      .Field("slotTemplate_Throwables", &U::slotTemplate_Throwables)
      .Field("allSlots_Weapons", &U::allSlots_Weapons)
      .Field("allSlots_Powerups", &U::allSlots_Powerups)
      .Field("allSlots_Throwables", &U::allSlots_Throwables);
}

bool InventoryUI::FindParts() {
  engine::GameObject* canvas = engine::ObjectOps::Find("Inventory");
  // Stored before the null test, so a failed search also clears a canvas reference left from an
  // earlier call.
  InventoryCanvas = canvas;
  if (!canvas) {
    engine::Log::Warning("Inventory: no scene object named \"Inventory\"; the inventory screen is not shown");
    return false;
  }
  SlotsContainer_Weapons = FindPart<engine::RectTransform>(*canvas, "ItemContainer/SlotsContainer_Weapons");
  SlotsContainer_Powerups = FindPart<engine::RectTransform>(*canvas, "ItemContainer/SlotsContainer_Powerups");
  SlotsContainer_Throwables = FindPart<engine::RectTransform>(*canvas, "ItemContainer/SlotsContainer_Throwables");
  WeaponsButton = FindPart<engine::CanvasGroup>(*canvas, "WeaponsButton");
  PowerupsButton = FindPart<engine::CanvasGroup>(*canvas, "PowerupsButton");
  ThrowablesButton = FindPart<engine::CanvasGroup>(*canvas, "ThrowablesButton");
  // True promises only the canvas, so callers must still test each part before using it.
  return true;
}

}  // namespace Korvane
