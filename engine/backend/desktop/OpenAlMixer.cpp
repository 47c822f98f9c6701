/*
 * Mirrors the engine's voices as OpenAL sources. Start or StartLoopback opens a device and
 * context, and Attach then registers this object with the audio system. Voice callbacks create,
 * pause and delete sources by voice id, while Update copies the listener and the owners' settings
 * to them. Clips are uploaded once by BufferFor and shared between voices.
 */
#include "engine/backend/desktop/OpenAlMixer.h"

// Has to stand before alext.h, which declares the loopback functions as callable prototypes only
// when this is defined.
#define AL_ALEXT_PROTOTYPES 1
#include <AL/alext.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"

namespace engine {

// Detaches only if the audio system still holds this mixer, so one set in its place stays. Sources
// go before buffers because OpenAL refuses to delete a buffer that a source still uses, and the
// context is released before it is destroyed.
OpenAlMixer::~OpenAlMixer() {
  if (attached_) {
    if (AudioSystem* a = AudioSystem::Find(); a && a->mixer() == this) a->SetMixer(nullptr);
  }
  if (!context_) return;
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  if (device_) alcCloseDevice(device_);
}

bool OpenAlMixer::Start(std::string& error) {
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    error = "no audio device opens";
    return false;
  }
  context_ = alcCreateContext(device_, nullptr);
  return Attach(error);
}

bool OpenAlMixer::StartLoopback(int frequency, std::string& error) {
  device_ = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device_) {
    error = "OpenAL has no loopback device";
    return false;
  }
  loopback_ = true;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                               ALC_FREQUENCY, frequency, 0};
  context_ = alcCreateContext(device_, attributes);
  return Attach(error);
}

void OpenAlMixer::RenderSamples(int16_t* out, int frames) {
  if (loopback_ && device_) alcRenderSamplesSOFT(device_, out, frames);
}

bool OpenAlMixer::Attach(std::string& error) {
  if (!context_ || !alcMakeContextCurrent(context_)) {
    error = "no OpenAL context on the audio device";
    return false;
  }
  // With a rolloff of 1 the gain is min distance / distance: at min distance 1, a source 4 units
  // away plays at 0.25. Past the max distance it fades no further.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  AudioSystem::Get().SetMixer(this);
  attached_ = true;
  return true;
}

ALuint OpenAlMixer::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  // The key is a bare address, so a new clip may sit where a dead one was. Only a live reference
  // to the same clip proves the buffer still fits.
  if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.id;
  if (it != buffers_.end()) {
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  Buffer b{clip, 0};
  alGenBuffers(1, &b.id);
  const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(b.id, format, clip->data().data(), static_cast<ALsizei>(clip->data().size() * sizeof(int16_t)),
               clip->frequency());
  buffers_[clip.get()] = b;
  return b.id;
}

void OpenAlMixer::VoiceStarted(const Voice& voice) {
  // Clips without samples or with other than one or two channels get no source; later calls with
  // their id find nothing and return.
  if (!voice.clip || voice.clip->data().empty() || (voice.clip->channels() != 1 && voice.clip->channels() != 2))
    return;
  Playing p;
  p.owner = voice.source;
  p.volumeScale = voice.volumeScale;
  alGenSources(1, &p.source);
  alSourcei(p.source, AL_BUFFER, static_cast<ALint>(BufferFor(voice.clip)));
  alSourcei(p.source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
  alSourcef(p.source, AL_SEC_OFFSET, voice.startTime);
  voices_[voice.id] = p;
  if (p.owner) {
    // The voice is already in the map, so this sets its gain, pitch and position before the first
    // sample is heard.
    Update(AudioSystem::Get());
  }
  alSourcePlay(p.source);
  // A voice started during a global pause is held at once; Update plays it when the pause ends.
  if (allPaused_) alSourcePause(p.source);
}

void OpenAlMixer::VoiceStopped(uint64_t id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  alDeleteSources(1, &it->second.source);
  voices_.erase(it);
}

void OpenAlMixer::VoicePaused(uint64_t id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.paused = paused;
  if (paused) alSourcePause(it->second.source);
  else if (!allPaused_) alSourcePlay(it->second.source);
}

void OpenAlMixer::Update(const AudioSystem& audio) {
  // Acts only when the global pause changes. Voices paused one by one stay paused when it lifts.
  if (audio.paused != allPaused_) {
    allPaused_ = audio.paused;
    for (auto& [id, v] : voices_) {
      if (allPaused_) alSourcePause(v.source);
      else if (!v.paused) alSourcePlay(v.source);
    }
  }
  alListenerf(AL_GAIN, audio.listenerVolume);
  if (const AudioListener* l = audio.listener()) {
    const Transform* t = l->transform();
    const Vector3 p = t->position(), f = t->forward(), u = t->up();
    // OpenAL is right-handed: the engine's z turns around.
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
  }
  for (auto& [id, v] : voices_) {
    const AudioSource* s = v.owner;
    if (!s) continue;
    alSourcef(v.source, AL_GAIN, s->mute ? 0.0f : s->volume() * v.volumeScale);
    // AL_PITCH must be positive, so a pitch of -1 plays forward at 1, and 0 becomes 0.01.
    alSourcef(v.source, AL_PITCH, std::max(0.01f, std::fabs(s->pitch())));
    if (s->spatialBlend() >= 0.5f) {
      const Vector3 p = s->transform()->position();
      alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(v.source, AL_POSITION, p.x, p.y, -p.z);
      alSourcef(v.source, AL_REFERENCE_DISTANCE, s->minDistance);
      alSourcef(v.source, AL_MAX_DISTANCE, s->maxDistance);
      alSourcef(v.source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
      // Placed on the listener itself with no rolloff, so distance has no effect.
      alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(v.source, AL_POSITION, 0, 0, 0);
      alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
    }
  }
}

}  // namespace engine
