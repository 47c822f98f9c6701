/*
 * Remembers the latest zombie to enter the food's trigger while the food is available.
 */
#include "game/enemies/DravikZombieFood.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/DravikZombieStateManager.h"

ENGINE_REGISTER_NS(Dravik, DravikZombieFood) {
  using F = Dravik::DravikZombieFood;
  t.Field("_availability", &F::_availability)
      .Field("_Zombie", &F::_Zombie)
      .Method("ToggleFoodAvailability", &F::ToggleFoodAvailability);
}

namespace Dravik {

// Stores the given value; it does not flip the current one.
void DravikZombieFood::ToggleFoodAvailability(int value) { _availability = value; }

void DravikZombieFood::OnTriggerEnter(engine::Collider* other) {
  if (!other || !available() || !other->gameObject()->CompareTag("DravikZombie")) return;
  // The tag is tested on the collider's own object, but the manager may sit on a parent. When none
  // is found, _Zombie keeps its old value.
  if (auto* zombie = other->gameObject()->GetComponentInParent<DravikZombieStateManager>(true)) _Zombie = zombie;
}

}  // namespace Dravik
