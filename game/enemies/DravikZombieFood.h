#pragma once
#include "engine/object/Behaviour.h"

namespace Dravik {

class DravikZombieStateManager;

// Something a hungry zombie walks to and eats; tagged with the zombies' food tag. Available until
// a zombie has eaten its fill of it.
class DravikZombieFood : public engine::Behaviour {
  ENGINE_COMPONENT(DravikZombieFood, engine::Behaviour)

 public:
  int _availability = 1;  // 1 = available
  engine::Ref<DravikZombieStateManager> _Zombie;  // the zombie that took it

  void ToggleFoodAvailability(int value);
  bool available() const { return _availability == 1; }

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Dravik
