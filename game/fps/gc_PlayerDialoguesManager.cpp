/*
 * Speaks short clips through an AudioSource that Awake adds to the player's object.
 * PlayDialogueClip checks the switch and picks a kind by number, while the two kind methods can
 * also be called directly; each of them hands its own frequency and clip list to Say. Say makes
 * the roll, draws a clip and starts it if the source is free.
 */
#include "game/fps/gc_PlayerDialoguesManager.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/Locomotion.h"

ENGINE_REGISTER_NS(Korvane, gc_PlayerDialoguesManager) {
  using D = Korvane::gc_PlayerDialoguesManager;
  t.Field("enableDialogues", &D::enableDialogues)
      .Field("pickupDialogueFrequency", &D::pickupDialogueFrequency)
      .Field("killsDialogueFrequency", &D::killsDialogueFrequency)
      .Field("DialoguePitch", &D::DialoguePitch)
      .Field("DialogueVolume", &D::DialogueVolume)
      .Field("PickupDialoguesList", &D::PickupDialoguesList)
      .Field("KillsDialoguesList", &D::KillsDialoguesList)
      .Field("DialogueSource", &D::DialogueSource)
      .Method("PlayDialogueClip", &D::PlayDialogueClip)
      .Method("PlayKillsDialogue", &D::PlayKillsDialogue)
      .Method("PlayPickupsDialogue", &D::PlayPickupsDialogue);
}

namespace Korvane {
engine::Ref<gc_PlayerDialoguesManager> gc_PlayerDialoguesManager::Instance;

void gc_PlayerDialoguesManager::Awake() {
  if (auto* player = engine::FindObjectOfType<KorvaneFPSController>()) {
    engine::AudioSource* source = player->gameObject()->AddComponent<engine::AudioSource>();
    // Pitch and volume are copied once, so changing the two fields after Awake does not alter the
    // source.
    source->SetPitch(DialoguePitch);
    source->SetVolume(DialogueVolume);
    DialogueSource = source;
  } else {
    engine::Log::Warning("gc_PlayerDialoguesManager: no player in the scene; remarks stay silent");
  }
  Instance = this;
}

void gc_PlayerDialoguesManager::PlayDialogueClip(int kind) {
  if (!enableDialogues) return;
  if (kind == 0) PlayPickupsDialogue();
  if (kind == 1) PlayKillsDialogue();
}

void gc_PlayerDialoguesManager::PlayKillsDialogue() { Say(killsDialogueFrequency, KillsDialoguesList); }
void gc_PlayerDialoguesManager::PlayPickupsDialogue() { Say(pickupDialogueFrequency, PickupDialoguesList); }

void gc_PlayerDialoguesManager::Say(float frequency, const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  // With a frequency of 0.85, a roll of 0.9 stays silent and a roll of 0.4 goes on.
  if (engine::Random::Value() > frequency) return;
  std::shared_ptr<engine::AudioClip> clip = RandomClip(clips);
  // DialogueSource is null when Awake found no player. A remark already being spoken is left to
  // finish, and the new one is dropped rather than queued.
  if (!clip || !DialogueSource || DialogueSource->isPlaying()) return;
  DialogueSource->clip = clip;
  DialogueSource->Play();
}

}  // namespace Korvane
