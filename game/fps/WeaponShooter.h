#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/fps/BulletHits.h"
#include "game/fps/IronSight.h"
#include "game/fps/MuzzleFlash.h"
#include "game/fps/ProceduralEquipSway.h"
#include "game/fps/ProceduralReload.h"
#include "game/fps/RecoilSpring.h"
#include "game/fps/Shoot.h"
#include "game/fps/WeaponSounds.h"
#include "game/fps/WeaponState.h"

namespace Korvane {

class WeaponHandler;
class WeaponProceduralKorvane;

enum class ShootingType { Raycast = 0, Projectile = 1 };

// A firearm of the player: fires by ray or pooled projectile while the trigger is held, limited
// by its fire rate and magazine, and resolves what each hit does.
class WeaponShooter : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponShooter, engine::Behaviour)

 public:
  std::string WeaponName = "Weapon 1";
  bool isAvailable = true;
  WeaponState weaponState = WeaponState::Idle;
  Korvane::ShootingType ShootingType = Korvane::ShootingType::Raycast;
  engine::Ref<engine::Camera> weaponCam;
  Shoot shooterProperties;
  AddForceToRigidbodies addForceProperties;
  MuzzleFlash muzzleProperties;
  BulletHits bulletHitProperties;
  RecoilSpring recoilProperties;
  WeaponSounds weaponSoundProperties;
  IronSight ironSightProperties;
  ProceduralReload* _weaponReload = nullptr;    // the procedural component's record
  ProceduralEquipSway* _equipSway = nullptr;    // the procedural component's record
  int Weapon_ID = 0;
  engine::Ref<WeaponHandler> _weaponHandler;

  void Start() override;
  void FixedUpdate() override;

  // Resolves one hit: health scripts and soldiers, impact effects, damage by target kind, push.
  void OnHit(const engine::RaycastHit& hit);

 private:
  void ShotAttempt();
  void RaycastShot();
  void ProjectileShot();
  // Takes the records of the procedural component again if it went away or came late.
  void BindProcedural();

  engine::Ref<WeaponProceduralKorvane> procedural_;
};

}  // namespace Korvane

ENGINE_ENUM_NAMES(Korvane::ShootingType, {"Raycast", 0}, {"Projectile", 1})
