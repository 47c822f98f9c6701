/*
 * Registers listeners with the audio system while they are enabled, and forwards the static volume
 * and pause to it, so those two values are shared by all listeners. Reads and removal use Find and
 * cope with there being no system; enabling and the setters use Get.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(AudioListener) {}

AudioListener::~AudioListener() {
  if (AudioSystem* a = AudioSystem::Find()) a->Remove(this);
}
void AudioListener::OnEnable() { AudioSystem::Get().Add(this); }
void AudioListener::OnDisable() {
  if (AudioSystem* a = AudioSystem::Find()) a->Remove(this);
}

float AudioListener::volume() {
  AudioSystem* a = AudioSystem::Find();
  // Without an audio system the answers are full volume and not paused.
  return a ? a->listenerVolume : 1.0f;
}
void AudioListener::SetVolume(float v) { AudioSystem::Get().listenerVolume = Mathf::Clamp01(v); }
bool AudioListener::pause() {
  AudioSystem* a = AudioSystem::Find();
  return a && a->paused;
}
void AudioListener::SetPause(bool p) { AudioSystem::Get().paused = p; }

}  // namespace engine
