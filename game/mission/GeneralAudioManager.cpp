/*
 * Plays one of three clips through a single shared audio source. The public methods differ only in
 * the clip they hand to PlayOnce, which drops a request while the source is busy, so a quick
 * second sound is lost rather than queued.
 */
#include "game/mission/GeneralAudioManager.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(GeneralAudioManager) {
  using G = GeneralAudioManager;
  t.Field("audioSource", &G::audioSource)
      .Field("dialogOpeningAudio", &G::dialogOpeningAudio)
      .Field("dialogClosingAudio", &G::dialogClosingAudio)
      .Field("purchasedConfirmAudio", &G::purchasedConfirmAudio)
      .Method("PlayDialogOpeningAudio", &G::PlayDialogOpeningAudio)
      .Method("PlayDialogClosingAudio", &G::PlayDialogClosingAudio)
      .Method("PlayPurchaseConfrimAudio", &G::PlayPurchaseConfrimAudio);
}

engine::Ref<GeneralAudioManager> GeneralAudioManager::Instance;

void GeneralAudioManager::Awake() {
  if (!Instance) Instance = this;
}

// A sound already playing is not cut off; the sound switches are not consulted.
void GeneralAudioManager::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
  // An unassigned source or clip makes the call a silent no-op, so a button works before its sound
  // is set.
  if (!audioSource || !clip || audioSource->isPlaying()) return;
  audioSource->PlayOneShot(clip);
}

void GeneralAudioManager::PlayDialogOpeningAudio() { PlayOnce(dialogOpeningAudio); }
void GeneralAudioManager::PlayDialogClosingAudio() { PlayOnce(dialogClosingAudio); }
void GeneralAudioManager::PlayPurchaseConfrimAudio() { PlayOnce(purchasedConfirmAudio); }
