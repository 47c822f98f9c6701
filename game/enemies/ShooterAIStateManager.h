#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// The shooter AI's hit points. For now only the damage a hit deals; hit reactions, allegiance and
// death come with the shooter AI work.
struct ShooterAIHealth {
  int Health = 100;

  void onDamage(int amount);

  static void Reflect(engine::RecordBuilder<ShooterAIHealth>& b);
};

// The kit's armed AI. For now only its health record, which the player's weapons reach.
class ShooterAIStateManager : public engine::Behaviour {
  ENGINE_COMPONENT(ShooterAIStateManager, engine::Behaviour)

 public:
  ShooterAIHealth Health;
};

}  // namespace Korvane
