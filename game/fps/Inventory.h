#pragma once
#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/render/Sprite.h"
#include "game/fps/InventoryUI.h"
#include "game/items/PowerupType.h"

namespace Korvane {

class WeaponHandler;
class ItemIdentifier_Powerups;
class ThrowablesHandler;

// The pause-style item screen with weapons, power-ups and throwables tabs.
class Inventory : public engine::Behaviour {
  ENGINE_COMPONENT(Inventory, engine::Behaviour)

 public:
  static engine::Ref<Inventory> Instance;

  bool inventoryIsOpen = false;
  bool PauseGameWhileOpen = true;
  InventoryUI _InventoryUI;
  engine::Ref<WeaponHandler> _WeaponHandler;
  engine::Ref<ThrowablesHandler> _ThrowablesHandler;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnCLick_Weapons();
  void OnCLick_Powerups();
  void OnCLick_Throwables();

  void AddInventorySlot_Weapons(int id, const std::shared_ptr<engine::Sprite>& icon, const std::string& name);
  // The new slot, kept by the power-up record while it has a count.
  ItemIdentifier_Powerups* AddInventorySlot_Powerups(PowerupType type);
  void AddInventorySlot_Throwables(const std::string& name, const std::shared_ptr<engine::Sprite>& icon);
  // The same selection as the throwables handler's SelectThisItem.
  void OnSelectThrowableItem(const std::string& name);

 private:
  enum class Tab { Weapons = 0, Powerups = 1, Throwables = 2 };
  void ShowTab(Tab tab);
  void ShowCanvas(bool open);
  void RebuildWeaponSlots();
  engine::GameObject* NewSlot(const engine::Ref<engine::GameObject>& slotTemplate,
                              const engine::Ref<engine::RectTransform>& container, const std::string& name,
                              const char* tabName);
  void FitContainer(engine::RectTransform* container, int slots);

  bool pausedTime_ = false;  // this screen set the time scale, so it gives it back on closing
};

}  // namespace Korvane
