#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Sprite.h"
#include "game/items/ItemIdentifier_Powerups.h"
#include "game/items/PowerupType.h"

namespace Korvane {

class Powerups_Pickup;

// One record per power-up kind: the values of the last pickup of that kind, the stock and the
// inventory slot that shows it (there while the stock is above 0). A pickup's values overwrite
// the record's, so every later use lasts as long as the last one collected said.
struct HealthKit {
  int healthAmount = 50;
  std::shared_ptr<engine::Sprite> icon;
  int powerupCount = 0;
  engine::Ref<ItemIdentifier_Powerups> _healthkitSlot;

  void Initialize(int amount);
  void Consume();
  static void Reflect(engine::RecordBuilder<HealthKit>& b);
};

struct Invincibility {
  float InvincibilityDuration = 10.0f;
  std::shared_ptr<engine::Sprite> icon;
  bool isActive = false;
  int powerupCount = 0;
  engine::Ref<ItemIdentifier_Powerups> _InvincibilitySlot;

  void Initialize(float duration);
  void Consume();
  static void Reflect(engine::RecordBuilder<Invincibility>& b);
};

struct SpeedBoost {
  float SpeedBoostAmount = 5.0f;
  float SpeedBoostDuration = 10.0f;
  std::shared_ptr<engine::Sprite> icon;
  bool isActive = false;
  int powerupCount = 0;
  engine::Ref<ItemIdentifier_Powerups> _SpeedBoostSlot;

  void Initialize(float amount, float duration);
  void Consume();
  // What movement adds to the player's speed: 0 unless the boost is on.
  float GetSpeedBoost() const { return isActive ? SpeedBoostAmount : 0.0f; }
  static void Reflect(engine::RecordBuilder<SpeedBoost>& b);
};

struct DamageMultiplier {
  int DamageMultiplierAmount = 2;
  float DamageMultiplierDuration = 10.0f;
  std::shared_ptr<engine::Sprite> icon;
  bool isActive = false;
  int powerupCount = 0;
  engine::Ref<ItemIdentifier_Powerups> _DamageMultiplierSlot;

  void Initialize(int amount, float duration);
  void Consume();
  // The bullet-hit damage factor: 0 unless the multiplier is on.
  int GetDamageMultiplier() const { return isActive ? DamageMultiplierAmount : 0; }
  static void Reflect(engine::RecordBuilder<DamageMultiplier>& b);
};

struct InfiniteAmmo {
  float InfiniteAmmoDuration = 10.0f;
  std::shared_ptr<engine::Sprite> icon;
  bool isActive = false;
  int powerupCount = 0;
  engine::Ref<ItemIdentifier_Powerups> _InfiniteAmmoSlot;

  void Initialize(float duration);
  void Consume();
  static void Reflect(engine::RecordBuilder<InfiniteAmmo>& b);
};

// The player's power-ups: the stock of each kind, their use from the inventory screen and the
// draining HUD bars of the timed kinds. The player's health, movement and weapons read the
// records' flags.
class PowerupsManager : public engine::Behaviour {
  ENGINE_COMPONENT(PowerupsManager, engine::Behaviour)

 public:
  static engine::Ref<PowerupsManager> Instance;

  engine::Ref<engine::GameObject> PowerupsHUD;
  engine::Ref<engine::GameObject> PowerupsHUDTemplate;
  HealthKit _HealthKit;
  Invincibility _Invincibility;
  SpeedBoost _SpeedBoost;
  DamageMultiplier _DamageMultiplier;
  InfiniteAmmo _InfiniteAmmo;

  void Awake() override;

  void InitializePowerup(PowerupType type, const Powerups_Pickup& p);
  void InstantiatePowerupHUD(float duration, const std::shared_ptr<engine::Sprite>& icon, PowerupType type);
  // Uses one of the kind's stock (what a slot's tap does after marking itself active).
  void Consume(PowerupType type);
  // The icon designers set on the kind's record.
  std::shared_ptr<engine::Sprite> Icon(PowerupType type) const;
  int Count(PowerupType type) const;
  // The end of a timed kind's bar: its record and, if it still exists, its slot are free again.
  void DisableActiveStatus(PowerupType type);
};

}  // namespace Korvane
