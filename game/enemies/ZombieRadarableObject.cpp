/*
 * Ties a radar marker to the zombie on the same object by listening to the kill event from Awake
 * until OnDestroy.
 */
#include "game/enemies/ZombieRadarableObject.h"

#include "engine/reflect/Reflect.h"
#include "game/core/Events.h"
#include "game/enemies/ZombieBehaviour.h"

ENGINE_REGISTER_NS(Brannoc, ZombieRadarableObject) {}

namespace Brannoc {

void ZombieRadarableObject::Awake() {
  zombie = GetComponent<ZombieBehaviour>();
  Quillet::Core::Events::ZobmieKilled += Quillet::Core::Callback<ZombieBehaviour*>(this, &ZombieRadarableObject::OnZombieKilled);
  subscribed_ = true;
}

void ZombieRadarableObject::OnDestroy() {
  // The removal builds an equal callback from the same object and method, and the flag limits it
  // to a subscription that Awake made.
  if (subscribed_)
    Quillet::Core::Events::ZobmieKilled -= Quillet::Core::Callback<ZombieBehaviour*>(this, &ZombieRadarableObject::OnZombieKilled);
  subscribed_ = false;
  RadarableObject::OnDestroy();
}

void ZombieRadarableObject::OnZombieKilled(ZombieBehaviour* killed) {
  // The event carries whichever zombie was killed, so the marker must compare it with its own.
  if (killed && killed == zombie.Get()) DestroyRadarableObject();
}

}  // namespace Brannoc
