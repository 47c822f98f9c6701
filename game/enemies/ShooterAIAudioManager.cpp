/*
 * Gives the AI its own sound source and plays clips on it. Init adds the source; without one, or
 * with a null clip, PlayAudioClip does nothing.
 */
#include "game/enemies/ShooterAIAudioManager.h"

#include "game/enemies/ShooterAIStateManager.h"

namespace Korvane {

void ShooterAIAudioManager::Reflect(engine::RecordBuilder<ShooterAIAudioManager>& b) {
  b.Field("_source", &ShooterAIAudioManager::_source);
}

void ShooterAIAudioManager::Init(ShooterAIStateManager& ai) {
  auto* source = ai.gameObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  // A spatial blend of 1 makes the sound fully positional, so it comes from where the AI stands.
  source->SetSpatialBlend(1.0f);
  _source = source;
}

void ShooterAIAudioManager::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip) {
  if (engine::AudioSource* source = _source.Get(); source && clip) source->PlayOneShot(clip, 1.0f);
}

}  // namespace Korvane
