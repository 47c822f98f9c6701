/*
 * Plays the particle effects that match the tag of a struck target, each as a short-lived child of
 * that target.
 */
#include "game/fps/MeleeHitParticleFX.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"

namespace Korvane {

void HitParticle::Reflect(engine::RecordBuilder<HitParticle>& b) {
  b.Field("Tag", &HitParticle::Tag).Field("_particle", &HitParticle::_particle);
}

void MeleeHitParticleFX::Reflect(engine::RecordBuilder<MeleeHitParticleFX>& b) {
  b.Field("ParticleFX", &MeleeHitParticleFX::ParticleFX);
}

void MeleeHitParticleFX::SpawnHitEffect(engine::Transform* at, const std::string& tag) {
  if (!at) return;
  for (const HitParticle& fx : ParticleFX) {
    // The loop goes on after a match, so two entries with the same tag both play. Entries without
    // a template are passed over.
    if (fx.Tag != tag || !fx._particle) continue;
    engine::GameObject* effect = engine::Instantiate(fx._particle.Get(), at);
    // Clears whatever offset and turn the template carries, so the effect sits exactly on the
    // target's origin.
    effect->transform()->SetLocalPosition(engine::Vector3::zero());
    effect->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
    engine::Destroy(effect, kEffectLifeSeconds);
  }
}

}  // namespace Korvane
