#pragma once
#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Sprite.h"

namespace Korvane {

class WeaponThrowable;
class ThrowableItem;

// One kind of throwable the player carries in a counted stack: its hand model, the world item
// it throws (whose ItemName is the kind's key) and how many are left.
struct Throwables {
  std::string ItemName;
  engine::Ref<WeaponThrowable> Throwable;
  engine::Ref<ThrowableItem> _ThrowableItem;
  float _ThrowForce = 25.0f;
  int _ItemQuantity = 10;
  std::shared_ptr<engine::Sprite> _ItemIcon;
  bool AddToInventory = true;  // carried and listed in the inventory

  // The world item's ItemName ("" without a world item).
  std::string Key() const;

  static void Reflect(engine::RecordBuilder<Throwables>& b);
};

}  // namespace Korvane
