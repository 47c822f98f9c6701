#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"

namespace engine {

// Plays clips at its object's position. Playing time is kept even headless: it advances with
// unscaled frame time times |pitch| (sound does not follow the game's time scale), so a clip
// that does not loop stops after length / pitch seconds. One-shots sound beside the main clip
// without stopping it; isPlaying is true while either sounds.
class AudioSource : public Behaviour {
  ENGINE_COMPONENT(AudioSource, Behaviour)

 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  int priority = 128;
  float minDistance = 1.0f, maxDistance = 500.0f;

  float volume() const { return volume_; }
  void SetVolume(float v);        // 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float p);         // -3..3
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float b);  // 0 flat, 1 fully 3D

  // From the start of the clip (a playing clip restarts). Refused, with a warning, on a
  // source that is disabled or on an inactive object.
  void Play();
  void PlayDelayed(float seconds);
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Stop();  // the main clip and the one-shots
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  float time() const { return time_; }  // seconds into the main clip
  void SetTime(float seconds);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // A temporary object at a position that plays the clip once and then removes itself.
  static AudioSource* PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt);  // by the audio system each frame

  struct OneShot {
    uint64_t voice = 0;
    std::shared_ptr<AudioClip> clip;
    float remaining = 0.0f;
    float volumeScale = 1.0f;
    bool fresh = true;  // started this frame
  };
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  uint64_t mainVoice() const { return mainVoice_; }

 private:
  bool CanPlay(const char* what) const;
  void EndMain();
  float volume_ = 1.0f, pitch_ = 1.0f, spatialBlend_ = 0.0f;
  bool playing_ = false, paused_ = false, fresh_ = false;
  float time_ = 0.0f, delay_ = 0.0f;
  uint64_t mainVoice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
