/*
 * Plays a weapon's sounds, either on the firearm's own source with a pitch that changes from shot
 * to shot, or as a single sound at a point in the world.
 */
#include "game/fps/WeaponSounds.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Random.h"

namespace Korvane {

void WeaponSounds::Reflect(engine::RecordBuilder<WeaponSounds>& b) {
  b.Field("equipSound", &WeaponSounds::equipSound)
      .Field("reloadSound", &WeaponSounds::reloadSound)
      .Field("fireSound", &WeaponSounds::fireSound)
      .Field("source", &WeaponSounds::source)
      .Field("maxPitchVariation", &WeaponSounds::maxPitchVariation)
      .Field("minPitchVariation", &WeaponSounds::minPitchVariation);
}

void WeaponSounds::PlayAudio(const std::shared_ptr<engine::AudioClip>& clip, bool variation,
                             const engine::Vector3& position) {
  // An unset clip is silent and leaves the pitch alone.
  if (!clip) return;
  // Before the source exists, a call with variation falls through to the plain sound at the
  // position.
  if (variation && source) {
    source->PlayOneShot(clip);
    // The new pitch is for the next sound; the one just started keeps the old one.
    source->SetPitch(engine::Random::RangeFloat(maxPitchVariation, minPitchVariation));
    return;
  }
  engine::AudioSource::PlayClipAtPoint(clip, position);
}

}  // namespace Korvane
