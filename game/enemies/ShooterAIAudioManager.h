#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

class ShooterAIStateManager;

// The AI's own sound source, added at start; every sound of the AI plays on it once.
struct ShooterAIAudioManager {
  engine::Ref<engine::AudioSource> _source;

  void Init(ShooterAIStateManager& ai);
  void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip);

  static void Reflect(engine::RecordBuilder<ShooterAIAudioManager>& b);
};

}  // namespace Korvane
