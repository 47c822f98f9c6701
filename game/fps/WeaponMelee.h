#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"
#include "game/fps/RecoilSpring.h"

namespace Korvane {

struct MeleeAttackProperties {
  int maxDamage = 15;
  int minDamage = 5;
  float attackDelay = 2.0f;
  float attackTimer = 0.0f;
  bool canAttack = false;
  bool hasAttacked = false;
  static void Reflect(engine::RecordBuilder<MeleeAttackProperties>& b);
};

// Melee weapon of the player. For now what the weapon handler and the weapon motion use: name,
// number, owned flag, the attack-ready flag and the rest pose; swinging comes with the melee work.
class WeaponMelee : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponMelee, engine::Behaviour)

 public:
  std::string WeaponName;
  int Weapon_ID = 0;
  bool isAvailable = true;
  MeleeAttackProperties _MeleeAttack;
  RecoilSpring recoilProperties;

  void Update() override;
};

}  // namespace Korvane
