/*
 * Supplies the key that identifies a kind of throwable and registers the record's fields with
 * reflection.
 */
#include "game/fps/Throwables.h"

#include "engine/reflect/Reflect.h"
#include "game/fps/ThrowableItem.h"
#include "game/fps/WeaponThrowable.h"

namespace Korvane {

// The name comes from the world item, so this record's own ItemName plays no part in lookups by
// key.
std::string Throwables::Key() const { return _ThrowableItem ? _ThrowableItem->ItemName : std::string(); }

void Throwables::Reflect(engine::RecordBuilder<Throwables>& b) {
  using T = Throwables;
  b.Field("ItemName", &T::ItemName)
      .Field("Throwable", &T::Throwable)
      .Field("_ThrowableItem", &T::_ThrowableItem)
      .Field("_ThrowForce", &T::_ThrowForce)
      .Field("_ItemQuantity", &T::_ItemQuantity)
      .Field("_ItemIcon", &T::_ItemIcon)
      .Field("AddToInventory", &T::AddToInventory);
}

}  // namespace Korvane
