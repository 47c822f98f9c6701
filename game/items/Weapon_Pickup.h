#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "game/core/CustomEvents.h"

namespace Korvane {

class WeaponHandler;

// A weapon lying in the level, collected by walking into its trigger: a new weapon joins the
// player's handler, one already carried gets the pickup's rounds. Waits while the player
// reloads or switches, so standing inside collects it once the action ends.
class Weapon_Pickup : public engine::Behaviour {
  ENGINE_COMPONENT(Weapon_Pickup, engine::Behaviour)

 public:
  std::shared_ptr<engine::AudioClip> pickupSound;
  engine::Ref<engine::Transform> WeaponObject;
  int Ammo = 0;
  int Capacity = 0;
  bool equipOnPickup = false;
  std::shared_ptr<engine::Sprite> UIIcon;
  engine::Ref<engine::GameObject> PickupTextTemplate;
  CustomEvents OnPickup;
  engine::Ref<engine::GameObject> PickupMessagesContainer;

  void Awake() override;
  void OnTriggerStay(engine::Collider* other) override;

  // False (with one log line) when there is no weapon to grant.
  bool AddItemtoWeaponHandler(WeaponHandler& h);
  void AddShooterWeaponToHandler(WeaponHandler& h);
  void AddMeleeWeaponToHandler(WeaponHandler& h);
  void AddAmmo();
  void EquipGun(WeaponHandler& h);
  void ShowPickupMessage();

 private:
  void Collect(WeaponHandler& h);
  bool warnedNoWeapon_ = false;
};

}  // namespace Korvane
