/*
 * Plays one main clip and any number of overlapping one-shots per source. Each sound gets a voice
 * number from the audio system, and the mixer, when there is one, is told when voices start, pause
 * and stop. The source keeps its own clock in Advance, so sounds also end without a mixer. The
 * main sound lives in playing_, time_, delay_ and mainVoice_, one-shots in oneShots_, and paused_
 * covers both.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace engine {

// Volume, pitch and spatial blend are registered with their setters, so values set through
// reflection are clamped too.
ENGINE_REGISTER(AudioSource) {
  t.Field("clip", &AudioSource::clip)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
      .Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("priority", &AudioSource::priority)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

namespace {
// Summed frame times fall a hair short of the clip length; this much counts as the end.
constexpr float kEndSlack = 1e-4f;
// Null both without an audio system and with one that has no mixer, so each use checks it.
Mixer* TheMixer() {
  AudioSystem* a = AudioSystem::Find();
  return a ? a->mixer() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() {
  if (AudioSystem* a = AudioSystem::Find()) {
    a->Remove(this);
    if (Mixer* m = a->mixer()) {
      // The mixer was given this source's pointer when the voices started, so it must hear that
      // they ended before the object goes. Voice 0 means no main sound.
      if (mainVoice_) m->VoiceStopped(mainVoice_);
      for (auto& o : oneShots_) m->VoiceStopped(o.voice);
    }
  }
}

void AudioSource::SetVolume(float v) { volume_ = Mathf::Clamp01(v); }
void AudioSource::SetPitch(float p) { pitch_ = Mathf::Clamp(p, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float b) { spatialBlend_ = Mathf::Clamp01(b); }

void AudioSource::OnEnable() {
  AudioSystem::Get().Add(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Disabling ends everything rather than pausing it: the position and the one-shots are lost.
  Stop();
  if (AudioSystem* a = AudioSystem::Find()) a->Remove(this);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource.") + what + ": cannot play a disabled audio source on \"" +
               (gameObject() ? gameObject()->name : std::string("?")) + "\"");
  return false;
}

// Ends the main sound alone; one-shots and the paused flag are left to the caller. Clearing the
// voice number keeps a second call from reporting the same voice again.
void AudioSource::EndMain() {
  if (mainVoice_)
    if (Mixer* m = TheMixer()) m->VoiceStopped(mainVoice_);
  mainVoice_ = 0;
  playing_ = false;
  time_ = 0.0f;
  delay_ = 0.0f;
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float seconds) {
  if (!clip || !CanPlay("Play")) return;
  // Restarts a sound already playing. It must come before the lines below because it clears
  // playing_ and delay_. A refused call has returned by now and leaves the current sound alone.
  EndMain();
  playing_ = true;
  paused_ = false;
  fresh_ = true;
  delay_ = std::max(0.0f, seconds);
  mainVoice_ = AudioSystem::Get().NewVoice();
  if (Mixer* m = TheMixer()) m->VoiceStarted({mainVoice_, this, clip, false, loop, 1.0f, 0.0f});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) {
    Log::Error("PlayOneShot was called with a null audio clip on \"" + (gameObject() ? gameObject()->name : std::string("?")) + "\"");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  OneShot o;
  o.voice = AudioSystem::Get().NewVoice();
  o.clip = c;
  // The countdown is in clip seconds and is fixed here, so changing the source's clip later does
  // not affect this sound.
  o.remaining = c->length();
  o.volumeScale = volumeScale;
  oneShots_.push_back(o);
  if (Mixer* m = TheMixer()) m->VoiceStarted({o.voice, this, c, true, false, volumeScale, 0.0f});
}

void AudioSource::Stop() {
  EndMain();
  paused_ = false;
  Mixer* m = TheMixer();
  for (auto& o : oneShots_)
    if (m) m->VoiceStopped(o.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  // With nothing playing, the flag stays unset.
  if (paused_ || !isPlaying()) return;
  paused_ = true;
  if (Mixer* m = TheMixer()) {
    if (mainVoice_) m->VoicePaused(mainVoice_, true);
    for (auto& o : oneShots_) m->VoicePaused(o.voice, true);
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (Mixer* m = TheMixer()) {
    if (mainVoice_) m->VoicePaused(mainVoice_, false);
    for (auto& o : oneShots_) m->VoicePaused(o.voice, false);
  }
}

// True during a start delay as well, and while only one-shots are sounding.
bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

// Call this after Play, not before, since starting the main sound resets the time to 0.
void AudioSource::SetTime(float seconds) {
  const float len = clip ? clip->length() : 0.0f;
  time_ = Mathf::Clamp(seconds, 0.0f, len);
}

void AudioSource::Advance(float dt) {
  if (paused_) return;
  // Clip seconds passed in this step: at pitch 2, a frame of 0.02 s counts as 0.04. The sign is
  // dropped, so this clock runs forward at negative pitch too.
  const float step = dt * std::fabs(pitch_);
  if (playing_) {
    if (fresh_) {
      // Play came during this frame, so none of its time is counted yet.
      fresh_ = false;
    } else if (delay_ > 0.0f) {
      // The delay runs in plain seconds, whatever the pitch. Time past its end is not carried
      // over; the clip's clock starts with the next step.
      delay_ -= dt;
    } else {
      time_ += step;
      const float len = clip ? clip->length() : 0.0f;
      if (time_ >= len - kEndSlack) {
        // Looping keeps the overshoot: 1.03 s into a 1 s clip becomes 0.03. A clip of zero length
        // ends even when looping, as fmod by zero gives NaN.
        if (loop && len > 0.0f)
          time_ = std::fmod(time_, len);
        else
          EndMain();
      }
    }
  }
  Mixer* m = TheMixer();
  for (auto& o : oneShots_) {
    if (o.fresh)
      o.fresh = false;  // it started during this frame
    else
      o.remaining -= step;
    // This is the same test as in the removal below, so a voice reported as stopped is also erased
    // and not reported again.
    if (o.remaining <= kEndSlack && m) m->VoiceStopped(o.voice);
  }
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return o.remaining <= kEndSlack; }),
                  oneShots_.end());
}

// The returned source belongs to a temporary object and dies with it, so callers should not hold
// on to the pointer.
AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& c, const Vector3& position, float volume) {
  if (!c) {
    Log::Error("AudioSource.PlayClipAtPoint was called with a null audio clip");
    return nullptr;
  }
  GameObject* go = GameObject::Create("One shot audio");
  go->transform()->SetPosition(position);
  auto* s = go->AddComponent<AudioSource>();
  // Must be set before Play, which does nothing without a clip.
  s->clip = c;
  s->SetSpatialBlend(1.0f);
  s->SetVolume(volume);
  s->Play();
  // Removed after the clip in game time; a paused game keeps it a little longer.
  Destroy(go, c->length() * std::max(Time::timeScale(), 0.01f));
  return s;
}

}  // namespace engine
