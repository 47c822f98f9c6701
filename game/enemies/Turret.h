#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

class Turret;

// A turret's hit points. For now only the damage a hit deals and the turn toward the attacker;
// the health bar and the destruction come with the turret work.
struct TurretHealth {
  int Health = 100;
  engine::Ref<Turret> turret;

  void onDamage(int amount, engine::Transform* attacker);

  static void Reflect(engine::RecordBuilder<TurretHealth>& b);
};

// The stationary gun. For now only its health record and the attacker it remembers; the sweep,
// target search and firing come with the turret work.
class Turret : public engine::Behaviour {
  ENGINE_COMPONENT(Turret, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> cachedTarget;  // the last attacker
  TurretHealth _turretHealth;

  void Awake() override;
};

}  // namespace Korvane
