#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

// Level sounds that honour the saved sound switches: mutes effects and music at start as set in
// the menu, and plays one-shots for designers' event lists and animations.
class SoundHelperScript : public engine::Behaviour {
  ENGINE_COMPONENT(SoundHelperScript, engine::Behaviour)

 public:
  engine::Ref<engine::AudioSource> AS;
  std::shared_ptr<engine::AudioClip> Scream, JumpScare, ZombieEatingFlesh, DogBark, SoldierWalk, GunLoad, HeadShot;
  engine::Ref<engine::GameObject> BGSound;
  std::vector<engine::Ref<engine::AudioSource>> sources;

  void Awake() override;
  void SetSoundUI();
  void PlayHeadShot();
  void PlaySoldierWalk();
  void PlayGunLoad();
  void PlayDogBark();
  void PlayScream();
  void PlayJumpScare();
  void PlayZombieEatingFlesh();

 private:
  void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
};
