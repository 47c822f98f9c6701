#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace Dravik {
class DravikZombieStateManager;
}

namespace Korvane {

// The shooter AI's attack slots. For now only the zombie slot a zombie fills when it strikes;
// the other slots, the search and the firing come with the shooter AI work.
struct ShooterAIAttackBehaviour {
  engine::Ref<Dravik::DravikZombieStateManager> Zombie;

  static void Reflect(engine::RecordBuilder<ShooterAIAttackBehaviour>& b);
};

// The shooter AI's hit points. For now only the damage a hit deals; hit reactions, allegiance and
// death come with the shooter AI work.
struct ShooterAIHealth {
  int Health = 100;

  void onDamage(int amount);

  static void Reflect(engine::RecordBuilder<ShooterAIHealth>& b);
};

// The kit's armed AI. For now only its health record, which the player's weapons and zombies
// reach, and the attack slot zombies fill.
class ShooterAIStateManager : public engine::Behaviour {
  ENGINE_COMPONENT(ShooterAIStateManager, engine::Behaviour)

 public:
  ShooterAIHealth Health;
  ShooterAIAttackBehaviour AttackBehaviour;
};

}  // namespace Korvane
