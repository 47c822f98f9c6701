#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/Mixer.h"

namespace engine {

// Makes the audio system's voices heard through OpenAL Soft: one AL source per voice, one
// buffer per clip. Spatial sources (spatial blend from 0.5) fade with the listener's distance
// between their min and max distance; the others play flat.
class OpenAlMixer : public Mixer {
 public:
  OpenAlMixer() = default;
  ~OpenAlMixer() override;
  OpenAlMixer(const OpenAlMixer&) = delete;
  OpenAlMixer& operator=(const OpenAlMixer&) = delete;

  // Opens the default device and attaches to the current runtime's audio system.
  bool Start(std::string& error);
  // The same on a loopback device that mixes only when asked (tests): stereo 16-bit.
  bool StartLoopback(int frequency, std::string& error);
  // Mixes `frames` stereo frames into `out` (2 * frames samples); loopback devices only.
  void RenderSamples(int16_t* out, int frames);

  void VoiceStarted(const Voice& voice) override;
  void VoiceStopped(uint64_t id) override;
  void VoicePaused(uint64_t id, bool paused) override;
  void Update(const AudioSystem& audio) override;

  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Playing {
    ALuint source = 0;
    const AudioSource* owner = nullptr;
    float volumeScale = 1.0f;
    bool paused = false;
  };
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    ALuint id = 0;
  };
  ALuint BufferFor(const std::shared_ptr<AudioClip>& clip);
  bool Attach(std::string& error);
  bool loopback_ = false;

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool attached_ = false;
  bool allPaused_ = false;
  std::unordered_map<uint64_t, Playing> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace engine
