#pragma once
#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/render/Sprite.h"

namespace Korvane {

class Inventory;

// A throwable slot of the inventory screen: a tap selects that kind for the next throws.
class ItemIdentifier_Throwables : public engine::Behaviour {
  ENGINE_COMPONENT(ItemIdentifier_Throwables, engine::Behaviour)

 public:
  std::string itemName;
  engine::Ref<Inventory> _Inventory;

  void Awake() override;

  void OnItemSelect();

  // Shows the icon on the slot's child named "Icon".
  void SetUI(const std::shared_ptr<engine::Sprite>& icon);
};

}  // namespace Korvane
