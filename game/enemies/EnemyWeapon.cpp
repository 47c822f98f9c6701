/*
 * Spawns copies of a bullet template at a limited rate. Both Fire overloads pass through Arm
 * first, which refuses the shot or starts the cooldown and effects; then they turn the muzzle and
 * let CopyBullet spawn a copy in the muzzle's pose. One aims at a given point and records this
 * weapon on the bullet, the other looks up the level's player and activates the copy.
 */
#include "game/enemies/EnemyWeapon.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/enemies/EnemyBullet.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER_NS(Brannoc, EnemyWeapon) {
  using W = Brannoc::EnemyWeapon;
  t.Field("BulletTemplate", &W::BulletTemplate)
      .Field("BulletPosition", &W::BulletPosition)
      .Field("ShootFrequency", &W::ShootFrequency)
      .Field("FireSound", &W::FireSound)
      .Field("FireParticleSystem", &W::FireParticleSystem)
      .Method("Fire", static_cast<bool (W::*)()>(&W::Fire));
}

namespace Brannoc {

bool EnemyWeapon::Arm() {
  if (!canShoot_) return false;
  canShoot_ = false;
  // With the default 0.14, a call 0.1 s after a shot is refused and one after 0.14 s is accepted.
  DelayAction(ShootFrequency, [this] { canShoot_ = true; }, false);
  if (engine::AudioSource* sound = FireSound.Get()) {
    sound->Stop();
    sound->Play();
  }
  if (engine::ParticleSystem* flash = FireParticleSystem.Get()) {
    flash->Stop();
    flash->Play();
  }
  return true;
}

engine::GameObject* EnemyWeapon::CopyBullet() {
  const engine::GameObject* original = BulletTemplate.Get();
  if (!original) return nullptr;
  // Without a BulletPosition the copy takes the weapon's own position and rotation, and neither
  // Fire turns anything.
  engine::Transform* muzzle = BulletPosition ? BulletPosition.Get() : transform();
  return engine::Instantiate(original, muzzle->position(), muzzle->rotation());
}

bool EnemyWeapon::Fire(const engine::Vector3& target) {
  if (!Arm()) return false;
  // The muzzle must turn before CopyBullet runs, because the copy takes its rotation at that
  // moment.
  if (engine::Transform* muzzle = BulletPosition.Get()) muzzle->LookAt(target);
  if (engine::GameObject* copy = CopyBullet())
    if (auto* bullet = copy->GetComponent<EnemyBullet>()) bullet->MasterOfBullet = transform();
  return true;
}

bool EnemyWeapon::Fire() {
  if (!Arm()) return false;
  // The controller is kept once found; while there is none, each accepted shot searches again.
  if (!level_) level_ = engine::FindObjectOfType<GameController_Script>();
  GameController_Script* level = level_.Get();
  if (engine::Transform* player = level ? level->Player.Get() : nullptr) {
    if (engine::Transform* muzzle = BulletPosition.Get()) muzzle->LookAt(player);
  } else if (!warnedNoPlayer_) {
    // Once, not per shot: a level without a controller would fill the log at the fire rate.
    warnedNoPlayer_ = true;
    engine::Log::Warning("EnemyWeapon: " + gameObject()->name +
                         " finds no GameController_Script with a Player in the scene; it fires where its muzzle points");
  }
  if (engine::GameObject* copy = CopyBullet()) copy->SetActive(true);
  return true;
}

}  // namespace Brannoc
