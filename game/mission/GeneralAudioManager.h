/*
 * Declares a component whose play methods take no arguments, so they can be called by registered
 * name, and share one private PlayOnce.
 */
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"

// Dialog and purchase sounds for UI buttons; the first manager stays the instance.
class GeneralAudioManager : public engine::Behaviour {
  ENGINE_COMPONENT(GeneralAudioManager, engine::Behaviour)

 public:
  static engine::Ref<GeneralAudioManager> Instance;

  // One source serves all three sounds, so one still playing suppresses the next.
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> dialogOpeningAudio, dialogClosingAudio, purchasedConfirmAudio;

  void Awake() override;
  void PlayDialogOpeningAudio();
  void PlayDialogClosingAudio();
  void PlayPurchaseConfrimAudio();

 private:
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};
