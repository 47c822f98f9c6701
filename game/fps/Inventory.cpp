/*
 * Runs the item screen: it opens and closes with the player's input flag, slows time while open,
 * switches tabs and fills them with slots. Awake wires the tab buttons and hides the canvas, Start
 * finds the handlers and picks the weapons tab, and each Update works out inventoryIsOpen afresh
 * and shows the canvas to match. Weapon slots are rebuilt from the handler's list when their tab
 * is chosen, while power-up and throwable slots are added one by one by callers.
 */
#include "game/fps/Inventory.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ThrowablesHandler.h"
#include "game/fps/WeaponHandler.h"
#include "game/items/ItemIdentifier_Powerups.h"
#include "game/items/ItemIdentifier_Throwables.h"
#include "game/items/ItemIdentifier_Weapons.h"
#include "game/mission/GameOver.h"
#include "game/mission/PauseKeyScript.h"

ENGINE_REGISTER_NS(Korvane, Inventory) {
  using I = Korvane::Inventory;
  t.Field("inventoryIsOpen", &I::inventoryIsOpen)
      .Field("PauseGameWhileOpen", &I::PauseGameWhileOpen)
      .Field("_InventoryUI", &I::_InventoryUI)
      .Field("_WeaponHandler", &I::_WeaponHandler)
      .Field("_ThrowablesHandler", &I::_ThrowablesHandler)
      .Method("OnCLick_Weapons", &I::OnCLick_Weapons)
      .Method("OnCLick_Powerups", &I::OnCLick_Powerups)
      .Method("OnCLick_Throwables", &I::OnCLick_Throwables)
      .Method("OnSelectThrowableItem", &I::OnSelectThrowableItem);
}

namespace Korvane {

engine::Ref<Inventory> Inventory::Instance;

namespace {

// Not 0: what still runs on scaled time keeps creeping instead of freezing.
constexpr float kOpenTimeScale = 1e-10f;
// Room between weapon slots in the scrolling row.
constexpr float kSlotSpacing = 20.0f;
constexpr float kDimmedTab = 0.5f;

// Looks the value up in the registered enum names; one without an entry gets the plain fallback,
// so a slot still has a name.
const char* PowerupName(PowerupType type) {
  for (const auto& [name, value] : engine::EnumNames<PowerupType>::Get())
    if (value == static_cast<int>(type)) return name;
  return "Powerup";
}

}  // namespace

void Inventory::Awake() {
  Instance = this;
  // A true result must mean the canvas was found, since the end of Awake uses it without a check.
  if (!_InventoryUI.FindParts()) return;
  const engine::Ref<Inventory> self(this);
  auto bind = [&](const engine::Ref<engine::CanvasGroup>& tab, void (Inventory::*click)()) {
    engine::Button* button = tab ? tab->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // The listener holds a Ref and tests it on every click, so a button that outlives this screen
    // does nothing instead of calling a destroyed object.
    button->onClick.AddListener([self, click] {
      if (self) (self.Get()->*click)();
    });
  };
  bind(_InventoryUI.WeaponsButton, &Inventory::OnCLick_Weapons);
  bind(_InventoryUI.PowerupsButton, &Inventory::OnCLick_Powerups);
  bind(_InventoryUI.ThrowablesButton, &Inventory::OnCLick_Throwables);
  _InventoryUI.InventoryCanvas->SetActive(false);
}

void Inventory::Start() {
  _WeaponHandler = engine::FindObjectOfType<WeaponHandler>();
  _ThrowablesHandler = engine::FindObjectOfType<ThrowablesHandler>();
  // Fills the weapon slots, so it must follow the handler lookup above; without a handler the row
  // would be built empty.
  OnCLick_Weapons();
}

void Inventory::Update() {
  // The open state is derived from inventoryInput each frame, so writing inventoryIsOpen from
  // elsewhere lasts until the next Update. The input is not cleared here: if a panel forced the
  // screen shut and the flag is still on when the panel goes, the screen comes back.
  const KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
  const GameOver* over = GameOver::Instance.Get();
  // Shut over the game-over overlay and the level's panels: closing gives time back, which would
  // start the game again behind a pause or end panel.
  inventoryIsOpen =
      player && player->Inputs.inventoryInput && !(over && over->isGameOver) && !PauseKeyScript::AnyPanelUp();
  if (inventoryIsOpen) {
    if (PauseGameWhileOpen) {
      // Set on each open frame, so it overrides a time scale that other code sets meanwhile.
      // pausedTime_ remembers this even if PauseGameWhileOpen is switched off before closing.
      engine::Time::SetTimeScale(kOpenTimeScale);
      pausedTime_ = true;
    }
  } else if (pausedTime_) {
    // Only on closing: a level pause or an end screen set later must not be undone every frame.
    engine::Time::SetTimeScale(1.0f);
    pausedTime_ = false;
  }
  ShowCanvas(inventoryIsOpen);
}

void Inventory::ShowCanvas(bool open) {
  engine::GameObject* canvas = _InventoryUI.InventoryCanvas.Get();
  if (!canvas) return;
  // Called every frame, so the active state is touched just when it changes.
  if (canvas->activeSelf() != open) canvas->SetActive(open);
  if (auto* group = canvas->GetComponent<engine::CanvasGroup>()) group->SetAlpha(open ? 1.0f : 0.0f);
}

void Inventory::OnCLick_Weapons() { ShowTab(Tab::Weapons); }
void Inventory::OnCLick_Powerups() { ShowTab(Tab::Powerups); }
void Inventory::OnCLick_Throwables() { ShowTab(Tab::Throwables); }

void Inventory::ShowTab(Tab tab) {
  // Rebuilding on each choice of the tab picks up changes to the handler's list since the last
  // visit.
  if (tab == Tab::Weapons) RebuildWeaponSlots();
  InventoryUI& ui = _InventoryUI;
  // Both arrays are indexed by the Tab value, so a new tab needs an entry at the same place in
  // each and a higher loop bound.
  const engine::Ref<engine::CanvasGroup> buttons[] = {ui.WeaponsButton, ui.PowerupsButton, ui.ThrowablesButton};
  const engine::Ref<engine::RectTransform> containers[] = {ui.SlotsContainer_Weapons, ui.SlotsContainer_Powerups,
                                                           ui.SlotsContainer_Throwables};
  for (int i = 0; i < 3; ++i) {
    const bool chosen = i == static_cast<int>(tab);
    if (buttons[i]) buttons[i]->SetAlpha(chosen ? 1.0f : kDimmedTab);
    if (containers[i]) containers[i]->gameObject()->SetActive(chosen);
  }
  // The one scroll view serves all tabs, so its content must point to the chosen container. The
  // search includes inactive children because Start comes here while the canvas is still hidden.
  if (ui.InventoryCanvas)
    if (auto* scroll = ui.InventoryCanvas->GetComponentInChildren<engine::ScrollRect>(true))
      scroll->content = containers[static_cast<int>(tab)];
}

void Inventory::RebuildWeaponSlots() {
  InventoryUI& ui = _InventoryUI;
  if (!ui.SlotsContainer_Weapons) return;
  const WeaponHandler* handler = _WeaponHandler.Get();
  // Without a handler the count is 0: the old slots are removed and none replace them.
  const int count = handler ? static_cast<int>(handler->Weapons.size()) : 0;
  FitContainer(ui.SlotsContainer_Weapons.Get(), count);
  for (const auto& slot : ui.allSlots_Weapons)
    if (slot) engine::Destroy(slot.Get());
  // Slots are destroyed before the list is emptied, as the list is what finds them; clearing first
  // would leave the old ones on screen.
  ui.allSlots_Weapons.clear();
  // Every entry gets a slot, owned or not.
  for (int i = 0; i < count; ++i) {
    const WeaponClassification& entry = handler->Weapons[static_cast<size_t>(i)];
    engine::GameObject* slot = NewSlot(ui.slotTemplate_Weapons, ui.SlotsContainer_Weapons, entry.WeaponName, "weapons");
    // A missing template fails the same way for every entry, so stopping here gives one warning
    // instead of one for each weapon.
    if (!slot) return;
    if (auto* id = slot->GetComponent<ItemIdentifier_Weapons>()) {
      // The ID is the position in the handler's Weapons list, so reordering that list changes
      // which weapon an existing slot means until the next rebuild.
      id->Weapon_ID = i;
      id->SetUI(entry.UIIcon);
    }
    ui.allSlots_Weapons.push_back(slot);
  }
}

void Inventory::FitContainer(engine::RectTransform* container, int slots) {
  const auto* grid = container->GetComponent<engine::GridLayoutGroup>();
  if (!grid) return;  // without a grid the scene sizes the row itself
  // The width covers one cell and one gap for each slot: with cells 100 wide, 5 slots give (100 +
  // 20) * 5 = 600.
  container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                       (grid->cellSize.x + kSlotSpacing) * static_cast<float>(slots));
}

engine::GameObject* Inventory::NewSlot(const engine::Ref<engine::GameObject>& slotTemplate,
                                       const engine::Ref<engine::RectTransform>& container, const std::string& name,
                                       const char* tabName) {
  if (!slotTemplate || !container) {
    engine::Log::Warning(std::string("Inventory: the ") + tabName + " tab has no slot template or container; slot \"" +
                         name + "\" is not shown");
    return nullptr;
  }
  engine::GameObject* slot = engine::Instantiate(slotTemplate.Get(), container.Get());
  slot->name = name;
  // The local transform is reset after parenting, so the template's own scale, offset and tilt do
  // not carry over into the row.
  slot->transform()->SetLocalScale(engine::Vector3::one());
  slot->transform()->SetLocalPosition(engine::Vector3::zero());
  slot->transform()->SetLocalEulerAngles(engine::Vector3::zero());
  slot->SetActive(true);  // the template may wait switched off in the scene
  return slot;
}

// A slot added here joins allSlots_Weapons and so lasts until the next rebuild, which recreates
// slots from the handler's list alone. A weapon missing from that list then loses its slot.
void Inventory::AddInventorySlot_Weapons(int id, const std::shared_ptr<engine::Sprite>& icon, const std::string& name) {
  InventoryUI& ui = _InventoryUI;
  engine::GameObject* slot = NewSlot(ui.slotTemplate_Weapons, ui.SlotsContainer_Weapons, name, "weapons");
  if (!slot) return;
  if (auto* identifier = slot->GetComponent<ItemIdentifier_Weapons>()) {
    identifier->Weapon_ID = id;
    identifier->SetUI(icon);
  }
  ui.allSlots_Weapons.push_back(slot);
  FitContainer(ui.SlotsContainer_Weapons.Get(), static_cast<int>(ui.allSlots_Weapons.size()));
}

// Gives null when no slot could be made, and also when the template lacks the identifier
// component; in the second case the slot is still shown and kept in the list.
ItemIdentifier_Powerups* Inventory::AddInventorySlot_Powerups(PowerupType type) {
  InventoryUI& ui = _InventoryUI;
  engine::GameObject* slot = NewSlot(ui.slotTemplate_Powerups, ui.SlotsContainer_Powerups, PowerupName(type), "power-ups");
  if (!slot) return nullptr;
  ui.allSlots_Powerups.push_back(slot);
  auto* identifier = slot->GetComponent<ItemIdentifier_Powerups>();
  if (identifier) {
    identifier->_PowerupType = type;
    identifier->SetUI();  // its Awake ran before it knew its kind
  }
  return identifier;
}

void Inventory::AddInventorySlot_Throwables(const std::string& name, const std::shared_ptr<engine::Sprite>& icon) {
  InventoryUI& ui = _InventoryUI;
  engine::GameObject* slot = NewSlot(ui.slotTemplate_Throwables, ui.SlotsContainer_Throwables, name, "throwables");
  if (!slot) return;
  ui.allSlots_Throwables.push_back(slot);
  if (auto* identifier = slot->GetComponent<ItemIdentifier_Throwables>()) {
    identifier->itemName = name;
    identifier->SetUI(icon);
  }
  // Counts after the new slot was added: with cells 100 wide, a third slot widens the row from 240
  // to 360.
  FitContainer(ui.SlotsContainer_Throwables.Get(), static_cast<int>(ui.allSlots_Throwables.size()));
}

void Inventory::OnSelectThrowableItem(const std::string& name) {
  // The handler may start after this screen: ask for it again when it is missing.
  if (!_ThrowablesHandler) _ThrowablesHandler = ThrowablesHandler::Instance;
  // If the handler is still missing, the selection is dropped and the next call looks for it
  // again.
  if (_ThrowablesHandler) _ThrowablesHandler->SelectThisItem(name);
}

}  // namespace Korvane
