/*
 * Fires the AI's weapon at a player, zombie, shooter AI or turret, and keeps the noise sphere
 * through which enemies hear it. Each ShootTarget overload chooses an aim point and calls Shot for
 * the flash, the sound and the ray; only a confirmed hit goes on to damage and HitEffect. Init has
 * to run first, as it sets ai_, prepares the muzzle effect and creates the sphere that
 * SetAwareness switches. DebugAimIK removes the damage but keeps the effects.
 */
#include "game/enemies/ShooterAIWeaponBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/enemies/Turret.h"
#include "game/fps/KorvaneFPSController.h"

namespace Korvane {

void ShooterAIWeaponBehaviour::Reflect(engine::RecordBuilder<ShooterAIWeaponBehaviour>& b) {
  using W = ShooterAIWeaponBehaviour;
  b.Field("weaponObject", &W::weaponObject)
      .Field("muzzleLocation", &W::muzzleLocation)
      .Field("muzzleFlash", &W::muzzleFlash)
      .Field("FireSound", &W::FireSound)
      .Field("ReloadSound", &W::ReloadSound)
      .Field("myAwarenessTrigger", &W::myAwarenessTrigger)
      .Field("Ammo", &W::Ammo)
      .Field("maxDamage", &W::maxDamage)
      .Field("minDamage", &W::minDamage)
      .Field("HitParticle", &W::HitParticle)
      .Field("_cacheMuzzleFX", &W::_cacheMuzzleFX)
      .Field("cacheAmmo", &W::cacheAmmo);
}

void ShooterAIWeaponBehaviour::Init(ShooterAIStateManager& ai) {
  ai_ = &ai;
  // Records the ammunition the weapon was set up with.
  cacheAmmo = Ammo;
  _cacheMuzzleFX = nullptr;
  if (const engine::GameObject* flash = muzzleFlash.Get(); flash && muzzleLocation) {
    // Made a child of the muzzle so that the flash moves with the weapon; one copy is reused for
    // every shot.
    engine::GameObject* copy = engine::Instantiate(flash, muzzleLocation.Get());
    copy->transform()->SetLocalPosition(engine::Vector3::zero());
    copy->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (auto* effect = copy->GetComponent<engine::ParticleSystem>()) {
      // Stopped at once, because the effect should first play when Shot asks for it.
      effect->Stop();
      _cacheMuzzleFX = effect;
    }
  }
  if (!weaponObject)
    if (engine::Animator* animator = ai._animator.Get()) animator->SetTrigger("Unarmed");
  CreateAwarenessTrigger();
}

// Builds the sphere as a child at the AI's own position, so it follows the AI without further
// updates.
void ShooterAIWeaponBehaviour::CreateAwarenessTrigger() {
  engine::GameObject* sphere = engine::GameObject::Create("AwarenessTrigger", ai_->gameObject()->scene());
  sphere->transform()->SetParent(ai_->transform(), false);
  sphere->transform()->SetLocalPosition(engine::Vector3::zero());
  sphere->layer = engine::LayerMask::NameToLayer("AwarenessTrigger");
  sphere->tag = "AwarenessTrigger";
  auto* collider = sphere->AddComponent<engine::SphereCollider>();
  collider->isTrigger = true;
  collider->radius = 0.0f;
  // Starts silent: inactive and with no radius until SetAwareness turns it on.
  sphere->SetActive(false);
  myAwarenessTrigger = sphere;
}

// Called on every full physics step, so the radius and the active flag are written only when they
// differ. The radius comes first, so the sphere has its full size when it is switched on.
void ShooterAIWeaponBehaviour::SetAwareness(bool on, float radius) {
  engine::GameObject* sphere = myAwarenessTrigger.Get();
  if (!sphere) return;
  if (auto* collider = sphere->GetComponent<engine::SphereCollider>()) {
    const float r = on ? radius : 0.0f;
    if (collider->radius != r) collider->radius = r;
  }
  if (sphere->activeSelf() != on) sphere->SetActive(on);
}

int ShooterAIWeaponBehaviour::RollDamage() const {
  // An empty or reversed range falls back to minDamage: with a minimum of 20 and a maximum of 10
  // the result is 20.
  return maxDamage > minDamage ? engine::Random::RangeInt(minDamage, maxDamage) : minDamage;
}

bool ShooterAIWeaponBehaviour::Harmless() const { return ai_->AimIK.DebugAimIK; }

// Fires one round and reports whether it struck a collider with the wanted tag. The flash and the
// sound come before the ray, so a miss is seen and heard too. point and normal are written only
// when the result is true.
bool ShooterAIWeaponBehaviour::Shot(const engine::Vector3& aim, float range, const std::string& tag,
                                    engine::Vector3& point, engine::Vector3& normal) {
  if (engine::ParticleSystem* flash = _cacheMuzzleFX.Get())
    flash->Play();
  else
    engine::Log::Info("Please assign a Muzzle Flash FX");
  ai_->_audioManager.PlayAudioClip(FireSound);
  const engine::Transform* muzzle = muzzleLocation.Get();
  // Without a muzzle the shot starts at the AI's own position.
  if (!muzzle) muzzle = ai_->transform();
  const engine::Vector3 from = muzzle->position();
  const engine::Vector3 dir = (aim - from).normalized();
  engine::RaycastHit hit;
  // The ray uses the attack's mask, so colliders on other layers do not stop the shot. Within the
  // mask the first one struck counts, and another tag there makes it a miss.
  if (!engine::Physics::Raycast(from, dir, hit, range, ai_->AttackBehaviour.targetMask)) return false;
  if (!hit.collider || !hit.collider->gameObject()->CompareTag(tag)) return false;
  point = hit.point;
  normal = hit.normal;
  return true;
}

void ShooterAIWeaponBehaviour::HitEffect(int kind, engine::Transform* parent, const engine::Vector3& point,
                                         const engine::Vector3& normal) const {
  // The list is by kind of target; a kind it does not reach has no effect.
  if (kind < 0 || kind >= static_cast<int>(HitParticle.size())) return;
  const hitInfo& info = HitParticle[static_cast<size_t>(kind)];
  if (!info.hitParticle) return;
  // Turned along the surface normal and attached to the target, so the mark stays on it as it
  // moves.
  engine::GameObject* effect =
      engine::Instantiate(info.hitParticle.Get(), point, engine::Quaternion::LookRotation(normal), parent);
  if (!info.hitAudioClip.empty()) {
    const int pick = engine::Random::RangeInt(0, static_cast<int>(info.hitAudioClip.size()));
    if (info.hitAudioClip[static_cast<size_t>(pick)])
      engine::AudioSource::PlayClipAtPoint(info.hitAudioClip[static_cast<size_t>(pick)], point);
  }
  // The effect is a child of the target, so it needs its own timed removal or marks would pile up
  // with each hit.
  engine::Destroy(effect, BulletHits::kImpactLifeSeconds);
}

void ShooterAIWeaponBehaviour::ShootTarget(KorvaneFPSController* player) {
  engine::Vector3 point, normal;
  // Aims at the player's position itself, without the kAimLift added for the other targets.
  if (!player || !Shot(player->transform()->position(), engine::Mathf::Infinity, player->gameObject()->tag, point, normal))
    return;
  if (!Harmless()) player->Health.OnDamage(RollDamage());
  HitEffect(kPlayerHit, player->transform(), point, normal);
}

void ShooterAIWeaponBehaviour::ShootTarget(Dravik::DravikZombieStateManager* zombie) {
  engine::Vector3 point, normal;
  if (!zombie) return;
  const engine::Vector3 aim = zombie->transform()->position() + engine::Vector3::up() * kAimLift;
  // The only shot with a limited reach: a zombie beyond kZombieShotRange is missed, though the
  // flash and the sound still play.
  if (!Shot(aim, kZombieShotRange, zombie->gameObject()->tag, point, normal)) return;
  if (!Harmless()) zombie->ZombieHealthStats.onDamage(RollDamage());
  HitEffect(kZombieHit, zombie->transform(), point, normal);
}

void ShooterAIWeaponBehaviour::ShootTarget(ShooterAIStateManager* shooter) {
  engine::Vector3 point, normal;
  if (!shooter) return;
  const engine::Vector3 aim = shooter->transform()->position() + engine::Vector3::up() * kAimLift;
  if (!Shot(aim, engine::Mathf::Infinity, shooter->gameObject()->tag, point, normal)) return;
  // Goes through the victim's own onDamage, so its death check, its companion rule and its hit
  // reaction all apply.
  if (!Harmless()) shooter->Health.onDamage(RollDamage());
  // The victim learns who shoots it.
  shooter->ChaseBehaviour.targetPosition = ai_->transform();
  // Written after onDamage, so the reaction to this hit still reads the earlier slots. It is also
  // written when damage is off.
  shooter->AttackBehaviour.ShooterAI = ai_;
  HitEffect(kShooterAIHit, shooter->transform(), point, normal);
}

void ShooterAIWeaponBehaviour::ShootTarget(Turret* turret) {
  engine::Vector3 point, normal;
  if (!turret) return;
  const engine::Vector3 aim = turret->transform()->position() + engine::Vector3::up() * kAimLift;
  if (!Shot(aim, engine::Mathf::Infinity, turret->gameObject()->tag, point, normal)) return;
  // The turret's damage call also takes the shooter's transform, which tells it where the hit came
  // from.
  if (!Harmless()) turret->_turretHealth.onDamage(RollDamage(), ai_->transform());
  HitEffect(kTurretHit, turret->transform(), point, normal);
}

}  // namespace Korvane
