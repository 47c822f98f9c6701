#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// The impact effect and sounds for surfaces of one tag.
struct hitInfo {
  std::string hitTag;
  engine::Ref<engine::GameObject> hitParticle;
  std::vector<std::shared_ptr<engine::AudioClip>> hitAudioClip;
  static void Reflect(engine::RecordBuilder<hitInfo>& b);
};

// What a hit does: impact effects by surface tag and damage by the kind of target.
struct BulletHits {
  static constexpr float kImpactLifeSeconds = 1.0f;
  static constexpr int kHeadShotDamage = 500;

  int maxDamage = 5;
  int minDamage = 1;  // damage is drawn from [minDamage, maxDamage)
  std::vector<hitInfo> hits;

  void SpawnBulletHits(engine::Transform* hit, const engine::Vector3& point, const engine::Vector3& normal);
  // Every matching target kind takes its share; `weapon` is the attacker a turret turns to.
  void GiveDamage(engine::Transform* hit, engine::Transform* weapon);
  // Whether a hit on `hit` reaches an enemy that is still alive (what the crosshair's hit marker
  // answers): the same receivers the damage goes to, the player and props not counted.
  static bool ReachesEnemy(engine::Transform* hit);
  // The damage factor of the power-up: its amount while active, else 1.
  int DamageMultiplier();
  // One draw of the damage range times the factor; a range of one value (max <= min) gives min.
  int RollDamage();

  static void Reflect(engine::RecordBuilder<BulletHits>& b);
};

}  // namespace Korvane
