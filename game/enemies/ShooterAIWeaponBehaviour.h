#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/ParticleSystem.h"
#include "game/fps/BulletHits.h"  // hitInfo

namespace Dravik {
class DravikZombieStateManager;
}

namespace Korvane {

class KorvaneFPSController;
class ShooterAIStateManager;
class Turret;

// The AI's rifle: its magazine, damage, muzzle flash and sounds, and the ray shot at each kind of
// target. HitParticle is indexed by the kind hit (kPlayerHit ... kTurretHit); a kind without an
// entry shows no effect.
struct ShooterAIWeaponBehaviour {
  static constexpr int kPlayerHit = 0, kZombieHit = 1, kShooterAIHit = 2, kTurretHit = 3;
  static constexpr float kZombieShotRange = 100.0f;
  static constexpr float kAimLift = 1.0f;  // aim this far above the feet of all but the player

  engine::Ref<engine::Transform> weaponObject;  // none: unarmed
  engine::Ref<engine::Transform> muzzleLocation;
  engine::Ref<engine::GameObject> muzzleFlash;  // template, copied under muzzleLocation at start
  std::shared_ptr<engine::AudioClip> FireSound;
  std::shared_ptr<engine::AudioClip> ReloadSound;
  engine::Ref<engine::GameObject> myAwarenessTrigger;
  int Ammo = 20;
  int maxDamage = 10;
  int minDamage = 5;  // a shot deals [minDamage, maxDamage); a one-value range deals minDamage
  std::vector<hitInfo> HitParticle;
  engine::Ref<engine::ParticleSystem> _cacheMuzzleFX;
  int cacheAmmo = 0;  // the magazine size

  void Init(ShooterAIStateManager& ai);
  void CreateAwarenessTrigger();
  void RefillAmmo() { Ammo = cacheAmmo; }
  int RollDamage() const;
  // The awareness sphere: on with `radius` while firing, else off and empty.
  void SetAwareness(bool on, float radius);

  void ShootTarget(KorvaneFPSController* player);
  void ShootTarget(Dravik::DravikZombieStateManager* zombie);
  void ShootTarget(ShooterAIStateManager* shooter);
  void ShootTarget(Turret* turret);

  static void Reflect(engine::RecordBuilder<ShooterAIWeaponBehaviour>& b);

 private:
  // Flash and sound, then the ray: the hit when its first collider has `tag`, else false.
  bool Shot(const engine::Vector3& aim, float range, const std::string& tag, engine::Vector3& point,
            engine::Vector3& normal);
  void HitEffect(int kind, engine::Transform* parent, const engine::Vector3& point, const engine::Vector3& normal) const;
  // No damage in the aim test mode.
  bool Harmless() const;

  ShooterAIStateManager* ai_ = nullptr;
};

}  // namespace Korvane
