#pragma once
#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/render/Sprite.h"

namespace Korvane {

class Inventory;

// A throwable slot of the inventory screen. For now what the inventory sets when it adds the
// slot (name and look); selecting the throwable comes with the throwables work.
class ItemIdentifier_Throwables : public engine::Behaviour {
  ENGINE_COMPONENT(ItemIdentifier_Throwables, engine::Behaviour)

 public:
  std::string itemName;
  engine::Ref<Inventory> _Inventory;

  void Awake() override;

  // Shows the icon on the slot's child named "Icon".
  void SetUI(const std::shared_ptr<engine::Sprite>& icon);
};

}  // namespace Korvane
