#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"

namespace Dravik {

// A noise zombies hear: a short-lived "AwarenessTrigger" sphere that shrinks away and is left
// behind as a "Destination" a zombie that walks into it treats as reached.
class AudioTarget : public engine::Behaviour {
  ENGINE_COMPONENT(AudioTarget, engine::Behaviour)

 public:
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kShrinkSeconds = 0.3f;

  bool enableAtStart = false;
  std::shared_ptr<engine::AudioClip> clipToPlay;
  float AudioRange = 5.0f;

  void Start() override;
  void EnableAudioTarget();

 private:
  engine::Routine Noise();
};

}  // namespace Dravik
