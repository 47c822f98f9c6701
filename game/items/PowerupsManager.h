#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// The player's power-ups. For now only what the player and its weapons read; pickups, the HUD
// slots and the timers come with the power-up work.
struct Invincibility {
  float InvincibilityDuration = 10.0f;
  bool isActive = false;
  static void Reflect(engine::RecordBuilder<Invincibility>& b);
};

struct SpeedBoost {
  float SpeedBoostAmount = 5.0f;
  float SpeedBoostDuration = 10.0f;
  bool isActive = false;
  static void Reflect(engine::RecordBuilder<SpeedBoost>& b);
  // What movement adds to the player's speed: 0 unless the boost is on.
  float GetSpeedBoost() const { return isActive ? SpeedBoostAmount : 0.0f; }
};

struct DamageMultiplier {
  int DamageMultiplierAmount = 2;
  float DamageMultiplierDuration = 10.0f;
  bool isActive = false;
  static void Reflect(engine::RecordBuilder<DamageMultiplier>& b);
  // The bullet-hit damage factor: 0 unless the multiplier is on.
  int GetDamageMultiplier() const { return isActive ? DamageMultiplierAmount : 0; }
};

struct InfiniteAmmo {
  float InfiniteAmmoDuration = 10.0f;
  bool isActive = false;
  static void Reflect(engine::RecordBuilder<InfiniteAmmo>& b);
};

class PowerupsManager : public engine::Behaviour {
  ENGINE_COMPONENT(PowerupsManager, engine::Behaviour)

 public:
  static engine::Ref<PowerupsManager> Instance;

  Invincibility _Invincibility;
  SpeedBoost _SpeedBoost;
  DamageMultiplier _DamageMultiplier;
  InfiniteAmmo _InfiniteAmmo;

  void Awake() override;
};

}  // namespace Korvane
