/*
 * Gives the named throwable to the player's ThrowablesHandler on contact, then plays the sound and
 * destroys the pickup.
 */
#include "game/items/ThrowableItem_Pickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/ThrowablesHandler.h"

ENGINE_REGISTER_NS(Korvane, ThrowableItem_Pickup) {
  using P = Korvane::ThrowableItem_Pickup;
  t.Field("itemName", &P::itemName).Field("pickupSound", &P::pickupSound).Field("isAdded", &P::isAdded);
}

namespace Korvane {

void ThrowableItem_Pickup::OnTriggerEnter(engine::Collider* other) {
  if (isAdded || !other || !other->CompareTag("Player")) return;
  ThrowablesHandler* handler = ThrowablesHandler::Instance.Get();
  if (!handler) {
    // Left lying: a player without throwables cannot carry it.
    engine::Log::Warning("ThrowableItem_Pickup \"" + itemName + "\": the player has no ThrowablesHandler");
    return;
  }
  // Set before the grant because Destroy need not take effect at once: a second player collider
  // entering in the same frame would otherwise add the item twice.
  isAdded = true;
  handler->AddItemOnPickup(itemName);
  if (pickupSound) engine::AudioSource::PlayClipAtPoint(pickupSound, transform()->position());
  engine::Destroy(gameObject());
}

}  // namespace Korvane
