#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

struct WeaponSounds {
  std::shared_ptr<engine::AudioClip> equipSound;
  std::shared_ptr<engine::AudioClip> reloadSound;
  std::shared_ptr<engine::AudioClip> fireSound;
  engine::Ref<engine::AudioSource> source;  // added on the firearm's start
  float maxPitchVariation = 0.2f;
  float minPitchVariation = 1.2f;

  // With variation and a source: once on the source, then a new random pitch for the next
  // sound. Otherwise once at the position.
  void PlayAudio(const std::shared_ptr<engine::AudioClip>& clip, bool variation, const engine::Vector3& position);

  static void Reflect(engine::RecordBuilder<WeaponSounds>& b);
};

}  // namespace Korvane
