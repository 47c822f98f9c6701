#pragma once
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/runtime/RuntimeSystem.h"

namespace engine {

class AudioSource;
class AudioListener;

// The live sources and listeners of one runtime. Playing time advances at the draw-and-mix step
// of each frame; a clip started during a frame starts counting at the next one. The mixer (the
// desktop backend's, or none) hears every voice start and stop.
class AudioSystem : public RuntimeSystem {
 public:
  static AudioSystem& Get();
  static AudioSystem* Find();

  void SetMixer(Mixer* mixer) { mixer_ = mixer; }  // not owned; null to detach
  Mixer* mixer() const { return mixer_; }
  const std::vector<AudioSource*>& sources() const { return sources_; }
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

  float listenerVolume = 1.0f;
  bool paused = false;

  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  void Add(AudioListener* l);
  void Remove(AudioListener* l);
  uint64_t NewVoice() { return ++nextVoice_; }

  void OnRender() override;
  void OnApplicationPause(bool pause) override { appPaused_ = pause; }

 private:
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  Mixer* mixer_ = nullptr;
  uint64_t nextVoice_ = 0;
  bool appPaused_ = false;
};

}  // namespace engine
