#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Routine.h"
#include "game/items/PowerupType.h"

namespace Korvane {

// A power-up lying in the level with a small label above it that faces the camera; walking
// into it hands the power-up and this pickup's amounts to the power-up manager.
class Powerups_Pickup : public engine::Behaviour {
  ENGINE_COMPONENT(Powerups_Pickup, engine::Behaviour)

 public:
  PowerupType _PowerupType = PowerupType::Healthkit;
  std::shared_ptr<engine::AudioClip> pickupSound;
  engine::Ref<engine::GameObject> PickupTextTemplate;
  int healthAmount = 50;
  float InvincibilityDuration = 10.0f;
  float SpeedBoostAmount = 5.0f;
  float SpeedBoostDuration = 10.0f;
  int DamageMultiplierAmount = 2;
  float DamageMultiplierDuration = 10.0f;
  float InfiniteAmmoDuration = 10.0f;
  engine::Ref<engine::Transform> PickupHUD;
  engine::Ref<engine::GameObject> PickupMessagesContainer;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void SetChildUI();
  engine::Routine SetLookAt();
  void ShowPickupMessage();
};

}  // namespace Korvane
