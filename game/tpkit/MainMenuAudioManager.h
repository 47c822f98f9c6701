#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// One named sound of the kit's menus; its source is made on the manager when it wakes.
struct AudioData {
  std::string ClipName;
  std::shared_ptr<engine::AudioClip> AudioClip;
  float Volume = 1.0f;
  float maxPitch = 0.0f;
  float minPitch = 0.0f;
  engine::Ref<engine::AudioSource> _mySource;
  static void Reflect(engine::RecordBuilder<AudioData>& b);
};

// The kit menus' music and button sounds. One lives for the whole run: a later copy (each menu
// scene brings one when none is there) destroys itself before it makes a sound.
class MainMenuAudioManager : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuAudioManager, engine::Behaviour)

 public:
  static engine::Ref<MainMenuAudioManager> Instance;

  std::string MainMenuAudioClip = "Main Menu";  // the looping music entry
  std::vector<AudioData> audioDatas;

  void Awake() override;
  void OnDestroy() override;

  // Every entry of that name plays, at a pitch drawn from its range.
  void PlayAudioClip(const std::string& name);
  // Silences every entry and destroys the manager (a level is about to start).
  void DestroyAudioManager();

  // The manager, made from the resource "AudioManager" when there is none.
  static MainMenuAudioManager* Ensure();
  // Plays `name` on the manager when there is one.
  static void PlayIfPresent(const std::string& name);

 private:
  void AddAudioSource(AudioData& data);
  bool duplicate_ = false;
};

}  // namespace Korvane
