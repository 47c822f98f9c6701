#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/CustomEvents.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Routine.h"
#include "game/fps/WeaponShooter.h"  // ShootingType

namespace Korvane {

class Turret;
class Healthbar;

// The cone search: the last collider in range, inside the cone and in plain view wins.
struct TurretAI {
  engine::Ref<engine::Transform> TurretGun;
  engine::Ref<Turret> turret;
  float Range = 10.0f;
  float Angle = 0.0f;  // full width of the cone, degrees
  float SearchIterationTime = 0.25f;
  engine::LayerMask targetMask{9};
  engine::LayerMask obstacleMask{10};

  void FindVisibleTargets();

  static void Reflect(engine::RecordBuilder<TurretAI>& b);
};

// An impact effect for surfaces of one tag.
struct TurretBulletHit {
  std::string Tag;
  engine::Ref<engine::GameObject> hitFX;
  std::shared_ptr<engine::AudioClip> hitSFX;

  static void Reflect(engine::RecordBuilder<TurretBulletHit>& b);
};

// Weapon settings and the effects both ways of firing share.
struct TurretShooterProperties {
  engine::LayerMask hitMask{0};
  float Range = 100.0f;
  engine::Ref<engine::Transform> MuzzleFlashLocation;
  int maxDamage = 10;
  int minDamage = 3;
  std::string ProjectileName = "Rocket";
  float ForwardForce = 100.0f;
  float RotateAmount = 3.0f;
  engine::Ref<engine::GameObject> explodeFX;
  std::shared_ptr<engine::AudioClip> explodeSFX;
  std::vector<engine::Ref<engine::Transform>> ProjectilePoint;
  int projectileDamage = 100;
  float fireRate = 5.0f;  // shots or volleys per second
  engine::Ref<engine::GameObject> _MuzzleFlash;
  std::vector<std::shared_ptr<engine::AudioClip>> fireSound;
  float maxPitch = 1.0f;
  float minPitch = 0.75f;
  std::vector<TurretBulletHit> bulletHit;
  float _fireRateTimer = 0.0f;
  engine::Ref<engine::ParticleSystem> raycastMuzzleToUse;
  std::vector<engine::Ref<engine::ParticleSystem>> projectileMuzzleToUse;
  engine::Ref<engine::AudioSource> source;

  // Adds the timer's step and says whether a shot is due now (then starts the next interval).
  // A rate of 0 or less is logged once and lets one shot through per frame.
  bool ShotDue(const std::string& owner);
  void PlayFireSound();
  // A whole number of damage between minDamage and maxDamage, both included.
  int RollDamage() const;

  static void Reflect(engine::RecordBuilder<TurretShooterProperties>& b);

 private:
  bool rateWarned_ = false;
  int lastShotFrame_ = -1;
};

// Instant ray shots along the barrel.
struct TurretRaycastShooting {
  engine::Ref<engine::Transform> TurretGun;
  engine::Ref<Turret> turret;

  void Shoot(TurretShooterProperties& p);

  static void Reflect(engine::RecordBuilder<TurretRaycastShooting>& b);

 private:
  static void Impact(TurretShooterProperties& p, const engine::RaycastHit& hit);
};

// Volleys of pooled homing projectiles, one per launch point.
struct TurretProjectileShooting {
  engine::Ref<engine::Transform> TurretGun;
  engine::Ref<Turret> turret;

  void Shoot(TurretShooterProperties& p, engine::Transform* target);

  static void Reflect(engine::RecordBuilder<TurretProjectileShooting>& b);
};

// Hit points, the turn toward whoever hit, and the one destruction.
struct TurretHealth {
  int Health = 100;
  engine::Ref<engine::GameObject> deathExplosionFX;
  std::shared_ptr<engine::AudioClip> deathSFX;
  engine::Ref<Healthbar> healthBar;  // the bar registers itself
  engine::Ref<engine::GameObject> TurretGun;
  engine::Ref<engine::ParticleSystem> deathFx;
  engine::Ref<Turret> turret;
  bool destroyed = false;  // set once, on the hit that takes Health to 0 or less

  // Hits after the destruction change nothing: the kill is counted once.
  void onDamage(int amount, engine::Transform* attacker);

  static void Reflect(engine::RecordBuilder<TurretHealth>& b);
};

// The stationary gun: sweeps, looks for targets in its cone, turns to them and fires; a hit turns
// it to the attacker. It counts as one enemy of the level.
class Turret : public engine::Behaviour {
  ENGINE_COMPONENT(Turret, engine::Behaviour)

 public:
  Korvane::ShootingType ShootingType = Korvane::ShootingType::Raycast;
  engine::Ref<engine::Transform> TurretGun;
  engine::Ref<engine::Transform> Target;        // seen by the last search
  engine::Ref<engine::Transform> cachedTarget;  // last seen or last attacker
  float rotationSpeed = 15.0f;  // idle sweep, degrees per physics step
  float followSpeed = 2.0f;     // largest turn toward a target per physics step, degrees
  float cooldownTimer = 3.0f;
  float _timer = 0.0f;
  TurretAI _turretAI;
  TurretShooterProperties _shooterProperties;
  TurretHealth _turretHealth;
  TurretRaycastShooting _TurretRaycastShooting;
  TurretProjectileShooting _TurretProjectileShooting;
  engine::CustomEvents OnTurretDestroy;

  void Awake() override;
  void FixedUpdate() override;

  // What the health record calls once its Health reaches 0.
  void DestroyTurret();

 private:
  void SetUpEffects();
  void FireAt(engine::Transform* target);
  engine::Routine SearchTargets();
};

}  // namespace Korvane
