#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/fps/PlayerStates.h"
#include "game/fps/WeaponState.h"

namespace Korvane {

// Publishes the player's movement and weapon states, and grows the player's noise sphere that
// enemies hear: wide while running, wider while firing.
class gc_StateManager : public engine::Behaviour {
  ENGINE_COMPONENT(gc_StateManager, engine::Behaviour)

 public:
  static engine::Ref<gc_StateManager> Instance;

  PlayerStates currentPlayerState = PlayerStates::Idle;
  WeaponState currentWeaponState = WeaponState::Idle;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> sensorCollider;
  float sensorRadius = 5.0f;
  float radiusWhileRunning = 0.0f;
  float radiusWhileShooting = 0.0f;

  void Awake() override;
  void FixedUpdate() override;

  void SetTriggerRadius(float radius);

 private:
  engine::Ref<engine::SphereCollider> sphere_;
};

}  // namespace Korvane
