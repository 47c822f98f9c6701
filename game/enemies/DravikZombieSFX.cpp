/*
 * Plays a randomly chosen clip as a one-shot, so sounds can overlap. Init must run before a zombie
 * without a source can be heard, as the fallback uses the transform stored there.
 */
#include "game/enemies/DravikZombieSFX.h"

#include "engine/runtime/Random.h"
#include "game/enemies/DravikZombieStateManager.h"

namespace Dravik {

void DravikZombieSFX::Reflect(engine::RecordBuilder<DravikZombieSFX>& b) {
  b.Field("_hurtSFX", &DravikZombieSFX::_hurtSFX)
      .Field("_attackSFX", &DravikZombieSFX::_attackSFX)
      .Field("_zombie", &DravikZombieSFX::_zombie)
      .Field("_source", &DravikZombieSFX::_source);
}

void DravikZombieSFX::Init(DravikZombieStateManager& zombie) { _zombie = zombie.transform(); }

void DravikZombieSFX::PlayRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (clips.empty()) return;
  // The upper bound is exclusive: three clips give 0 to 2. Drawing an empty slot means silence
  // this time.
  const auto& clip = clips[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(clips.size())))];
  if (!clip) return;
  if (_source)
    _source->PlayOneShot(clip);
  else if (_zombie)
    engine::AudioSource::PlayClipAtPoint(clip, _zombie->position());
}

}  // namespace Dravik
