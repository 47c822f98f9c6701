/*
 * Turns a bullet's hit into impact effects, an answer to whether it reached a living enemy, and
 * damage. SpawnBulletHits, ReachesEnemy and GiveDamage each take the hit transform and do nothing,
 * or answer false, when it is null. They recognise a target by its tag, its components or both,
 * looking on the object itself or up its parents. ReachesEnemy only reads health, so asked after
 * GiveDamage it sees what the shot has left.
 */
#include "game/fps/BulletHits.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Random.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyDamagable.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/enemies/Turret.h"
#include "game/enemies/TurretProjectile.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/enemies/ZombieDamagable.h"
#include "game/enemies/ZombieHead.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/items/DestructibleProps.h"
#include "game/items/PowerupsManager.h"
#include "game/mission/HealthScript.h"

namespace Korvane {

void hitInfo::Reflect(engine::RecordBuilder<hitInfo>& b) {
  b.Field("hitTag", &hitInfo::hitTag).Field("hitParticle", &hitInfo::hitParticle).Field("hitAudioClip", &hitInfo::hitAudioClip);
}

void BulletHits::Reflect(engine::RecordBuilder<BulletHits>& b) {
  b.Field("maxDamage", &BulletHits::maxDamage).Field("minDamage", &BulletHits::minDamage).Field("hits", &BulletHits::hits);
}

void BulletHits::SpawnBulletHits(engine::Transform* hit, const engine::Vector3& point, const engine::Vector3& normal) {
  if (!hit) return;
  const std::string& tag = hit->gameObject()->tag;
  for (const hitInfo& info : hits) {
    // There is no break after a match, so several entries with the same tag all spawn. An entry
    // without a particle is skipped whole, its sound included.
    if (info.hitTag != tag || !info.hitParticle) continue;
    engine::GameObject* effect =
        engine::Instantiate(info.hitParticle.Get(), point, engine::Quaternion::LookRotation(normal), hit);
    if (!info.hitAudioClip.empty()) {
      // The upper bound is exclusive, so 3 clips give an index from 0 to 2. An empty slot in the
      // list plays nothing.
      const int pick = engine::Random::RangeInt(0, static_cast<int>(info.hitAudioClip.size()));
      if (info.hitAudioClip[pick]) engine::AudioSource::PlayClipAtPoint(info.hitAudioClip[pick], point);
    }
    engine::Destroy(effect, kImpactLifeSeconds);
  }
}

bool BulletHits::ReachesEnemy(engine::Transform* hit) {
  if (!hit) return false;
  engine::GameObject* target = hit->gameObject();
  // A living non-player owner settles the answer. A dead one does not: the checks below still get
  // their turn.
  if (auto* health = target->GetComponentInParent<HealthScript>(true); health && !health->isMainPlayer && health->Health > 0)
    return true;
  // A head looks for its soldier up the hierarchy, while any other part must carry the script
  // itself. Once a soldier is found its health decides alone, so a dead one returns false without
  // trying the rest.
  if (auto* soldier = target->GetComponent<AISoldierHead>() ? target->GetComponentInParent<AISoldierScript>(true)
                                                            : target->GetComponent<AISoldierScript>())
    return soldier->health > 0.0f;
  if (target->CompareTag("DravikZombie")) {
    // The same head-or-body split as for soldiers, but a dead zombie falls through to the later
    // checks.
    auto* zombie = target->GetComponent<ZombieHead>() ? target->GetComponentInParent<Dravik::DravikZombieStateManager>(true)
                                                      : target->GetComponent<Dravik::DravikZombieStateManager>();
    if (zombie && zombie->ZombieHealthStats.CurrentHealth > 0) return true;
  }
  if (target->CompareTag("Turret"))
    if (auto* turret = target->GetComponent<Turret>(); turret && turret->_turretHealth.Health > 0) return true;
  if (target->CompareTag("ShooterAI"))
    if (auto* shooter = target->GetComponent<ShooterAIStateManager>(); shooter && shooter->Health.Health > 0) return true;
  // The receiver on the hit part marks it as a kit enemy; whether it is alive is asked of the
  // behaviour found from there up.
  if (target->GetComponent<Brannoc::EnemyDamagable>())
    if (auto* kit = target->GetComponentInParent<Brannoc::EnemyBehaviour>(true); kit && kit->IsAlive()) return true;
  if (target->GetComponent<Brannoc::ZombieDamagable>())
    if (auto* kit = target->GetComponentInParent<Brannoc::ZombieBehaviour>(true); kit && kit->IsAlive()) return true;
  return false;
}

int BulletHits::DamageMultiplier() {
  const PowerupsManager* powerups = PowerupsManager::Instance.Get();
  // No manager, or a factor of zero or less, counts as 1, so a shot's damage is never wiped out or
  // turned negative by the multiplier.
  const int factor = powerups ? powerups->_DamageMultiplier.GetDamageMultiplier() : 0;
  return factor > 0 ? factor : 1;
}

int BulletHits::RollDamage() {
  // The maximum is exclusive: 10 and 20 roll 10 to 19, and a multiplier of 2 then makes that 20 to
  // 38 in steps of 2. When the maximum is not above the minimum, the minimum is used as it is.
  const int base = maxDamage > minDamage ? engine::Random::RangeInt(minDamage, maxDamage) : minDamage;
  return base * DamageMultiplier();
}

void BulletHits::GiveDamage(engine::Transform* hit, engine::Transform* weapon) {
  if (!hit) return;
  engine::GameObject* target = hit->gameObject();
  // Rolled once, so every receiver below that takes the roll gets the same number. Head shots use
  // the fixed kHeadShotDamage instead, without the multiplier.
  const int d = RollDamage();

  if (target->CompareTag("DravikZombie")) {
    if (auto* head = target->GetComponent<ZombieHead>()) {
      // Read before OnHeadShot runs, so the choice below does not depend on what that call does to
      // the head.
      const bool dog = head->isDogHead;
      head->OnHeadShot();
      if (dog) {
        // A dog keeps its health in a HealthScript up the hierarchy, whereas other zombies take
        // head damage through their state manager.
        if (auto* health = target->GetComponentInParent<HealthScript>(true)) health->DecreaseHealth(kHeadShotDamage);
      } else if (auto* zombie = target->GetComponentInParent<Dravik::DravikZombieStateManager>(true)) {
        zombie->ZombieHealthStats.onDamage(kHeadShotDamage);
      }
    }
    // A body hit: the manager sits on the struck object itself, so the rolled damage applies.
    if (auto* zombie = target->GetComponent<Dravik::DravikZombieStateManager>()) zombie->ZombieHealthStats.onDamage(d);
  }
  if (target->CompareTag("Turret")) {
    // The turret turns to the shooter as a whole (the player's root), not to the gun in its hand.
    if (auto* turret = target->GetComponent<Turret>()) turret->_turretHealth.onDamage(d, weapon ? weapon->root() : nullptr);
  }
  // Needs no tag and takes no damage figure: any hit sets the rocket off.
  if (auto* rocket = target->GetComponent<TurretProjectile>()) rocket->Explode();
  if (target->CompareTag("Player")) {
    if (auto* player = target->GetComponent<KorvaneFPSController>()) player->Health.OnDamage(d);
  }
  if (target->CompareTag("Destructible")) {
    if (auto* prop = target->GetComponent<DestructibleProps>()) prop->OnDamage(d);
  }
  if (target->CompareTag("ShooterAI")) {
    if (auto* shooter = target->GetComponent<ShooterAIStateManager>()) shooter->Health.onDamage(d);
  }
  // The kit's soldiers and zombies take the roll through their body-part receivers.
  if (auto* kit = target->GetComponent<Brannoc::EnemyDamagable>()) kit->OnHit(static_cast<float>(d), hit->position());
  else if (auto* kitZombie = target->GetComponent<Brannoc::ZombieDamagable>())
    kitZombie->OnHit(static_cast<float>(d), hit->position());
}

}  // namespace Korvane
