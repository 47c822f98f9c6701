#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "game/fps/MeleeAttackAnimationProperties.h"
#include "game/fps/MeleeAttackFOVProperties.h"
#include "game/fps/MeleeHitParticleFX.h"
#include "game/fps/RecoilSpring.h"

namespace Korvane {

class KorvaneFPSController;

// Damage and readiness of a melee weapon's swing.
struct MeleeAttackProperties {
  int maxDamage = 15;
  int minDamage = 5;
  float attackDelay = 2.0f;  // replaced by the length of each swing's clip
  float attackTimer = 0.0f;
  bool canAttack = false;
  bool hasAttacked = false;  // the blow of the current swing has landed

  // One target's damage: uniform in (minDamage, maxDamage]; an empty range gives maxDamage.
  int RollDamage() const;

  static void Reflect(engine::RecordBuilder<MeleeAttackProperties>& b);
};

// A knife, axe and the like. In hand it lists the targets seen in a cone before the player;
// holding the shoot input swings it, and at the swing's moment every listed target still standing
// takes damage and shows a hit effect. It reaches zombies, destructible props and shooter AI.
class WeaponMelee : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponMelee, engine::Behaviour)

 public:
  std::string WeaponName;
  int Weapon_ID = 0;
  bool isAvailable = true;
  MeleeAttackProperties _MeleeAttack;
  MeleeAttackAnimationProperties _MeleeAnimations;
  MeleeAttackFOVProperties _MeleeAttackRange;
  MeleeHitParticleFX _MeleeHitParticles;
  RecoilSpring recoilProperties;
  engine::Ref<KorvaneFPSController> _controller;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Every listed target still standing takes its blow; then the list is emptied.
  void ApplyDamage();
  engine::Routine Initialize();
  void UpdateReadiness();
  void Attack();
  engine::Routine Blow();

  bool started_ = false;
  bool initialized_ = false;
  bool warnedNoClips_ = false;
};

}  // namespace Korvane
