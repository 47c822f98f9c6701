#pragma once
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// The effect a melee blow leaves on targets of one tag.
struct HitParticle {
  std::string Tag;
  engine::Ref<engine::GameObject> _particle;  // effect template

  static void Reflect(engine::RecordBuilder<HitParticle>& b);
};

// The hit effects of a melee weapon, by target tag.
struct MeleeHitParticleFX {
  static constexpr float kEffectLifeSeconds = 1.5f;

  std::vector<HitParticle> ParticleFX;

  // Every effect whose Tag is `tag` plays on `at`, parented to it at its origin. It removes itself
  // after kEffectLifeSeconds (or with what it sits on).
  void SpawnHitEffect(engine::Transform* at, const std::string& tag);

  static void Reflect(engine::RecordBuilder<MeleeHitParticleFX>& b);
};

}  // namespace Korvane
