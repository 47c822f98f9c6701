#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Base.h"

class GameController_Script;

namespace Brannoc {

// An enemy's gun: each shot copies BulletTemplate at the muzzle, then the gun is armed again
// ShootFrequency seconds of game time later (never while the game is paused). A shot while it is
// not armed is refused with false and fires nothing.
class EnemyWeapon : public Quillet::Base {
  ENGINE_COMPONENT(EnemyWeapon, Quillet::Base)

 public:
  engine::Ref<engine::GameObject> BulletTemplate;  // may be an inactive object of the level
  engine::Ref<engine::Transform> BulletPosition;   // the muzzle
  float ShootFrequency = 0.14f;
  engine::Ref<engine::AudioSource> FireSound;                // optional
  engine::Ref<engine::ParticleSystem> FireParticleSystem;    // optional muzzle flash

  bool CanShoot() const { return canShoot_; }

  // Aimed at a point; the copy keeps this weapon as its EnemyBullet's MasterOfBullet.
  bool Fire(const engine::Vector3& target);
  // Aimed at the level's player by itself; the copy is switched on.
  bool Fire();

 private:
  bool Arm();  // false when not armed; otherwise disarms, re-arms later and plays the effects
  engine::GameObject* CopyBullet();

  bool canShoot_ = true;
  engine::Ref<GameController_Script> level_;  // found in the scene on the first aimless shot
  bool warnedNoPlayer_ = false;
};

}  // namespace Brannoc
