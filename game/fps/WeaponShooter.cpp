/*
 * Turns a held trigger into shots and resolves what they hit. FixedUpdate drives it: it advances
 * the shot timer, renews the link to the procedural component, tries a shot, runs the sight and
 * publishes weaponState. ShotAttempt spends a round and then casts a ray or launches a pooled
 * object; a ray calls OnHit at once, a WeaponProjectile calls it on contact. The magazine count is
 * shared with gc_AmmoManager, which does the subtraction when it exists.
 */
#include "game/fps/WeaponShooter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/TurretProjectile.h"
#include "game/fps/CameraController.h"
#include "game/fps/HitMarker.h"
#include "game/fps/Inventory.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ProjectilesPooler.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponProjectile.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/fps/gc_StateManager.h"
#include "game/mission/HealthScript.h"

ENGINE_REGISTER_NS(Korvane, WeaponShooter) {
  using S = Korvane::WeaponShooter;
  t.Field("WeaponName", &S::WeaponName)
      .Field("isAvailable", &S::isAvailable)
      .Field("weaponState", &S::weaponState)
      .Field("ShootingType", &S::ShootingType)
      .Field("weaponCam", &S::weaponCam)
      .Field("shooterProperties", &S::shooterProperties)
      .Field("addForceProperties", &S::addForceProperties)
      .Field("muzzleProperties", &S::muzzleProperties)
      .Field("bulletHitProperties", &S::bulletHitProperties)
      .Field("recoilProperties", &S::recoilProperties)
      .Field("weaponSoundProperties", &S::weaponSoundProperties)
      .Field("ironSightProperties", &S::ironSightProperties)
      .Field("Weapon_ID", &S::Weapon_ID)
      .Field("_weaponHandler", &S::_weaponHandler);
}

namespace Korvane {

namespace {
// Taken from a HealthScript on the target or above it, separately from what GiveDamage deals.
constexpr int kSoldierBodyDamage = 10;
constexpr float kSoldierBodyHit = 10.0f;
// A head hit counts ten times a body hit.
constexpr float kSoldierHeadHit = 100.0f;
constexpr float kShakeDecrease = 0.3f;
constexpr int kRocketDamage = 500;

bool InventoryOpen() { return Inventory::Instance && Inventory::Instance->inventoryIsOpen; }
}  // namespace

// _weaponReload and _equipSway point into the procedural component, so they are valid only while
// procedural_ is. FixedUpdate calls this before it reads them: a live reference returns at once, a
// dead one clears both pointers before a new component is looked for.
void WeaponShooter::BindProcedural() {
  if (procedural_) return;
  _weaponReload = nullptr;
  _equipSway = nullptr;
  WeaponProceduralKorvane* wpm = GetComponent<WeaponProceduralKorvane>();
  if (!wpm) return;
  procedural_ = wpm;
  _weaponReload = &wpm->_weaponReload;
  _equipSway = &wpm->_equipSway;
  _equipSway->equipSound = weaponSoundProperties.equipSound;
  // The record gets a pointer to this weapon's sounds, so later changes to them are seen there
  // too.
  _equipSway->weaponSoundProperties = &weaponSoundProperties;
}

void WeaponShooter::Start() {
  muzzleProperties.Spawn();
  auto* source = gameObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  weaponSoundProperties.source = source;

  engine::Camera* main = engine::Camera::main();
  ironSightProperties.Init(main ? main->fieldOfView : 60.0f, engine::Time::timeScale(), transform());
  if (!_weaponHandler) _weaponHandler = GetComponentInParent<WeaponHandler>(true);
  if (!weaponCam) weaponCam = GetComponentInParent<engine::Camera>(true);

  // Emptied to force a full bind, even if a reference is already held. The bind must come before
  // the recoil setup, which receives the component.
  procedural_ = nullptr;
  BindProcedural();
  recoilProperties.Initialize(transform(), this, procedural_.Get());
  if (gc_StateManager::Instance) gc_StateManager::Instance->radiusWhileShooting = shooterProperties.HearRange;
}

void WeaponShooter::FixedUpdate() {
  // Counted before the early return below, so the wait between shots also runs down while the
  // weapon is being drawn.
  shooterProperties._timer += engine::Time::deltaTime();
  BindProcedural();
  // Without a procedural component, or during its equip motion, the step ends here: no shot, no
  // aiming, and weaponState keeps its last value.
  if (!_equipSway || _equipSway->isEquipSway) return;

  recoilProperties.returnToRot_Shooter();

  KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
  const KorvaneFPSInputs* inputs = player ? &player->Inputs : nullptr;
  const bool trigger = inputs && inputs->shootInput;
  if (trigger) ShotAttempt();

  gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  const bool reloading = ammo && ammo->isReloading;
  if (ironSightProperties.useIronsight) {
    // A reload, a weapon change or the inventory input overrides a held aim button.
    const bool aim = inputs && inputs->ironsightInput && !reloading && !(ammo && ammo->isEquipping) &&
                     !inputs->inventoryInput;
    StartCoroutine(ironSightProperties.tweenIronSight(aim));
  }

  // A reload wins over the trigger. Firing means that the trigger is held, not that a round left:
  // it stays set on an empty magazine, and gc_AmmoManager::Update relies on that to start a reload
  // by itself.
  weaponState = reloading ? WeaponState::Reloading : (trigger ? WeaponState::Firing : WeaponState::Idle);
  if (gc_StateManager::Instance) gc_StateManager::Instance->currentWeaponState = weaponState;
}

// Makes one shot if the inventory is closed, no reload motion runs, the fire interval has passed
// and a round is left. A refused attempt leaves the timer running, so the shot comes on the first
// step that allows it.
void WeaponShooter::ShotAttempt() {
  if (InventoryOpen() || (_weaponReload && _weaponReload->currentlyReloading)) return;
  Shoot& shot = shooterProperties;
  // Single precision on purpose: the summed 0.02 s steps reach 0.1 s only on the sixth step.
  if (shot._timer < 1.0f / shot.fireRate) return;
  shot.canShoot = shot.currentAmmo > 0;
  if (!shot.canShoot) return;

  gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  // ReduceAmmo also updates the ammo text and leaves the count unchanged under infinite ammo.
  // Without a manager the round is simply subtracted here.
  shot.currentAmmo = ammo ? ammo->ReduceAmmo() : shot.currentAmmo - 1;
  // Restarts from zero, so time waited beyond the interval is not credited to the next shot.
  shot._timer = 0.0f;
  muzzleProperties.Play();
  recoilProperties.Recoil();  // also starts the spring back
  weaponSoundProperties.PlayAudio(weaponSoundProperties.fireSound, true, transform()->position());

  if (ShootingType == Korvane::ShootingType::Raycast) {
    RaycastShot();
  } else {
    ProjectileShot();
  }
}

// Casts from the camera rather than the muzzle, so the shot lands where the player looks. A miss
// ends here and also skips the camera shake.
void WeaponShooter::RaycastShot() {
  if (!weaponCam) return;
  engine::Transform* cam = weaponCam->transform();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->position(), cam->forward(), hit, shooterProperties.ShootRange,
                                shooterProperties.hitMask))
    return;
  OnHit(hit);
  if (!shooterProperties.shakeCamera) return;
  engine::Camera* main = engine::Camera::main();
  // The controller sits on the rig that carries the main camera, not on the camera itself.
  if (auto* rig = main ? main->GetComponentInParent<CameraController>() : nullptr) {
    // The shake lasts a fifth of the fire interval: at 10 shots per second, 0.1 s / 5 = 0.02 s.
    const float duration = (1.0f / shooterProperties.fireRate) / 5.0f;
    rig->StartCoroutine(rig->ShakeCamera(duration, shooterProperties.shakeAmount, kShakeDecrease));
  }
}

void WeaponShooter::ProjectileShot() {
  ProjectilesPooler* pooler = ProjectilesPooler::Instance.Get();
  if (!pooler) return;
  engine::Transform* muzzle = muzzleProperties.muzzleFlashLocation.Get();
  const engine::Vector3 at = muzzle ? muzzle->position() : transform()->position();
  // The rotation can stay neutral, because a WeaponProjectile takes its direction from the muzzle,
  // not from its own pose.
  engine::GameObject* bullet = pooler->SpawnFromPool(shooterProperties.ProjectileName, at, engine::Quaternion::identity());
  if (!bullet) return;
  // The pooled object is launched through whichever of the two components it carries.
  if (auto* projectile = bullet->GetComponent<WeaponProjectile>())
    projectile->Initialize(shooterProperties.ProjectileForce, bulletHitProperties, this);
  if (auto* rocket = bullet->GetComponent<TurretProjectile>())
    rocket->InitializeProjectile(shooterProperties.ProjectileForce, 0.0f, nullptr, nullptr, kRocketDamage, nullptr);
}

// The order matters: hit marker, health, soldier, impact effects, damage by target kind, then the
// push. After the stages that can destroy the target, object is tested again before target or its
// components are used.
void WeaponShooter::OnHit(const engine::RaycastHit& hit) {
  // What was hit is the collider's own object: a hitbox under a ragdoll bone (a zombie's head)
  // carries its own components, while hit.transform would name the bone's body.
  engine::Transform* target = hit.collider ? hit.collider->transform() : hit.transform;
  if (!target) return;
  // Kept by ref: a row may destroy or switch off what the next one looks at.
  engine::Ref<engine::GameObject> object = target->gameObject();
  // Asked before the damage: the shot that kills still marks.
  if (BulletHits::ReachesEnemy(target) && HitMarker::Instance) HitMarker::Instance->Show();

  if (auto* health = object->GetComponentInParent<HealthScript>(true)) health->DecreaseHealth(kSoldierBodyDamage);
  if (!object) return;
  // A soldier script on the struck object takes the body hit. Otherwise a head hitbox passes the
  // larger hit up to the soldier that owns it.
  if (auto* soldier = object->GetComponent<AISoldierScript>()) {
    soldier->OnGetHit(kSoldierBodyHit);
  } else if (object->GetComponent<AISoldierHead>()) {
    if (auto* owner = object->GetComponentInParent<AISoldierScript>(true)) owner->OnGetHit(kSoldierHeadHit);
  }
  if (!object) return;
  // The effects are spawned while target is still alive, as the damage on the next line may remove
  // it.
  bulletHitProperties.SpawnBulletHits(target, hit.point, hit.normal);
  bulletHitProperties.GiveDamage(target, transform());
  if (!object) return;
  if (auto* body = object->GetComponent<engine::Rigidbody>(); body && addForceProperties.applyForce) {
    // The push follows the camera's view, also for a projectile hit, whatever path the bullet
    // took.
    const engine::Vector3 forward = weaponCam ? weaponCam->transform()->forward() : transform()->forward();
    body->AddForce(forward * addForceProperties.forceAmount, engine::ForceMode::Force);
  }
}

}  // namespace Korvane
