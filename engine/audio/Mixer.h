#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class AudioSource;
class AudioSystem;

// What the desktop backend implements to make the sources heard. Headless there is none: the
// sources still keep their playing time. A voice is one clip sounding on one source: the main
// clip (Play) or a one-shot.
class Mixer {
 public:
  struct Voice {
    uint64_t id = 0;
    const AudioSource* source = nullptr;  // valid until VoiceStopped for this id
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    bool loop = false;
    float volumeScale = 1.0f;  // of a one-shot, on top of the source's volume
    float startTime = 0.0f;    // seconds into the clip
  };
  virtual ~Mixer() = default;
  virtual void VoiceStarted(const Voice& /*voice*/) {}
  virtual void VoiceStopped(uint64_t /*id*/) {}
  virtual void VoicePaused(uint64_t /*id*/, bool /*paused*/) {}
  // Once a frame, after the frame's changes: source volumes, pitches, positions, the listener.
  virtual void Update(const AudioSystem& /*audio*/) {}
};

}  // namespace engine
