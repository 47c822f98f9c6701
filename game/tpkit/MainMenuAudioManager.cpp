/*
 * Plays the kit menus' named sounds through one AudioSource per entry. The first manager to wake
 * claims Instance, survives scene changes, builds its sources and starts the music; other code
 * reaches it through the static helpers. DestroyAudioManager ends it, after which Ensure can make
 * a new one.
 */
#include "game/tpkit/MainMenuAudioManager.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Random.h"
#include "game/tpkit/KitResources.h"

ENGINE_REGISTER_NS(Korvane, MainMenuAudioManager) {
  using M = Korvane::MainMenuAudioManager;
  t.Field("MainMenuAudioClip", &M::MainMenuAudioClip)
      .Field("audioDatas", &M::audioDatas)
      .Method("PlayAudioClip", &M::PlayAudioClip)
      .Method("DestroyAudioManager", &M::DestroyAudioManager);
}

namespace Korvane {

void AudioData::Reflect(engine::RecordBuilder<AudioData>& b) {
  b.Field("ClipName", &AudioData::ClipName)
      .Field("AudioClip", &AudioData::AudioClip)
      .Field("Volume", &AudioData::Volume)
      .Field("maxPitch", &AudioData::maxPitch)
      .Field("minPitch", &AudioData::minPitch);
}

engine::Ref<MainMenuAudioManager> MainMenuAudioManager::Instance;

void MainMenuAudioManager::Awake() {
  if (Instance && Instance.Get() != this) {
    // Marks this copy so that its OnDestroy leaves the surviving manager's Instance alone.
    // Returning here also means it never gets sources or starts the music.
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // The sources must exist before looping is set and the music played, because PlayAudioClip skips
  // entries without one.
  for (AudioData& data : audioDatas) AddAudioSource(data);
  if (MainMenuAudioClip.empty()) return;
  for (AudioData& data : audioDatas)
    if (data.ClipName == MainMenuAudioClip && data._mySource) data._mySource->loop = true;
  PlayAudioClip(MainMenuAudioClip);
}

void MainMenuAudioManager::OnDestroy() {
  if (!duplicate_ && Instance.Get() == this) Instance = nullptr;
}

void MainMenuAudioManager::AddAudioSource(AudioData& data) {
  engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->SetVolume(data.Volume);
  source->clip = data.AudioClip;
  data._mySource = source;
}

void MainMenuAudioManager::PlayAudioClip(const std::string& name) {
  for (AudioData& data : audioDatas) {
    if (data.ClipName != name || !data._mySource) continue;
    // A new pitch is drawn at each play, so repeated clicks can vary. Equal limits give a fixed
    // pitch.
    data._mySource->SetPitch(engine::Random::RangeFloat(data.minPitch, data.maxPitch));
    data._mySource->Play();
  }
}

void MainMenuAudioManager::DestroyAudioManager() {
  for (AudioData& data : audioDatas)
    if (data._mySource) data._mySource->SetVolume(0.0f);
  engine::Destroy(gameObject());
}

// Relies on the new copy's Awake setting Instance during Instantiate. The result is null if the
// prefab is missing or carries no manager.
MainMenuAudioManager* MainMenuAudioManager::Ensure() {
  if (!Instance) KitResources::Instantiate("AudioManager");
  return Instance.Get();
}

void MainMenuAudioManager::PlayIfPresent(const std::string& name) {
  if (MainMenuAudioManager* manager = Instance.Get()) manager->PlayAudioClip(name);
}

}  // namespace Korvane
