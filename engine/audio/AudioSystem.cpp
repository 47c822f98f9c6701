/*
 * Keeps the lists of live sources and listeners free of duplicates. Once a frame it advances the
 * sources' playing time and then lets the mixer, if one is attached, read the result.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"

namespace engine {

AudioSystem& AudioSystem::Get() { return Runtime::Get().System<AudioSystem>(); }
AudioSystem* AudioSystem::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Add(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioSystem::Remove(AudioSource* s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end()); }
void AudioSystem::Add(AudioListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void AudioSystem::Remove(AudioListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void AudioSystem::OnRender() {
  const float dt = paused || appPaused_ ? 0.0f : Runtime::Get().time().unscaledDeltaTime;
  // The loop runs over a copy, so a source that joins or leaves the list while another advances
  // cannot invalidate the iteration. While paused the sources still advance, by zero seconds.
  std::vector<AudioSource*> live = sources_;
  for (AudioSource* s : live) s->Advance(dt);
  if (mixer_) mixer_->Update(*this);
}

}  // namespace engine
