#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"

namespace Korvane {

// The player's spoken remarks on kills and pickups, each said only some of the time.
class gc_PlayerDialoguesManager : public engine::Behaviour {
  ENGINE_COMPONENT(gc_PlayerDialoguesManager, engine::Behaviour)

 public:
  static engine::Ref<gc_PlayerDialoguesManager> Instance;

  bool enableDialogues = true;
  float pickupDialogueFrequency = 0.85f;
  float killsDialogueFrequency = 0.85f;
  float DialoguePitch = 0.9f;
  float DialogueVolume = 0.45f;
  std::vector<std::shared_ptr<engine::AudioClip>> PickupDialoguesList;
  std::vector<std::shared_ptr<engine::AudioClip>> KillsDialoguesList;
  engine::Ref<engine::AudioSource> DialogueSource;

  void Awake() override;

  // 0 a pickup remark, 1 a kill remark; other kinds say nothing.
  void PlayDialogueClip(int kind);
  void PlayKillsDialogue();
  void PlayPickupsDialogue();

 private:
  void Say(float frequency, const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};

}  // namespace Korvane
