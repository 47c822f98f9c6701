#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace Dravik {

// A zombie's hit points. For now only the damage a hit deals; hit reactions, death and the fade
// come with the zombie work.
struct DravikZombieHealth {
  int Health = 100;  // maximum hit points
  int CurrentHealth = 0;  // set to Health on creation

  void onDamage(int amount);

  static void Reflect(engine::RecordBuilder<DravikZombieHealth>& b);
};

// The zombie AI. For now only its health record, which the player's weapons reach; the
// behaviours come with the zombie work.
class DravikZombieStateManager : public engine::Behaviour {
  ENGINE_COMPONENT(DravikZombieStateManager, engine::Behaviour)

 public:
  DravikZombieHealth ZombieHealthStats;

  void Awake() override;
};

}  // namespace Dravik
