/*
 * Applies the saved sound switches to the scene's audio sources and plays effect clips through one
 * shared source. Awake runs SetSoundUI, which deals with effects first and music second. The Play
 * methods all go through PlayEffect, which reads the effects switch again for each clip, so it
 * doesn't depend on what SetSoundUI did.
 */
#include "game/mission/SoundHelperScript.h"

#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(SoundHelperScript) {
  using S = SoundHelperScript;
  t.Field("AS", &S::AS)
      .Field("Scream", &S::Scream)
      .Field("JumpScare", &S::JumpScare)
      .Field("ZombieEatingFlesh", &S::ZombieEatingFlesh)
      .Field("DogBark", &S::DogBark)
      .Field("SoldierWalk", &S::SoldierWalk)
      .Field("GunLoad", &S::GunLoad)
      .Field("HeadShot", &S::HeadShot)
      .Field("BGSound", &S::BGSound)
      .Field("sources", &S::sources)
      .Method("SetSoundUI", &S::SetSoundUI)
      .Method("PlayHeadShot", &S::PlayHeadShot)
      .Method("PlaySoldierWalk", &S::PlaySoldierWalk)
      .Method("PlayGunLoad", &S::PlayGunLoad)
      .Method("PlayDogBark", &S::PlayDogBark)
      .Method("PlayScream", &S::PlayScream)
      .Method("PlayJumpScare", &S::PlayJumpScare)
      .Method("PlayZombieEatingFlesh", &S::PlayZombieEatingFlesh);
}

void SoundHelperScript::Awake() { SetSoundUI(); }

void SoundHelperScript::SetSoundUI() {
  // A switch that was never saved counts as on, because the default is 1.
  if (engine::PlayerPrefs::GetInt("SoundFXTick", 1) != 1) {
    // Cleared first, so a repeated call doesn't list the same source twice.
    sources.clear();
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
      sources.push_back(source);
      source->SetVolume(0.0f);
      source->mute = true;
    }
  }
  // Must follow the sweep above, which silences the music source too if it is among those found.
  // With effects off and music on, the reverse order would leave the music muted.
  engine::AudioSource* music = BGSound ? BGSound->GetComponent<engine::AudioSource>() : nullptr;
  if (!music) return;
  if (engine::PlayerPrefs::GetInt("BGTick", 1) != 1) {
    music->SetVolume(0.0f);
  } else {
    // Music plays even when the effects were muted above.
    music->SetVolume(1.0f);
    music->mute = false;
  }
}

// A missing source or clip makes the call do nothing, so a level may leave clips unassigned.
void SoundHelperScript::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
  if (engine::PlayerPrefs::GetInt("SoundFXTick", 1) == 0 || !AS || !clip) return;
  AS->PlayOneShot(clip);
}

void SoundHelperScript::PlayHeadShot() { PlayEffect(HeadShot); }
void SoundHelperScript::PlaySoldierWalk() { PlayEffect(SoldierWalk); }
void SoundHelperScript::PlayGunLoad() { PlayEffect(GunLoad); }
void SoundHelperScript::PlayDogBark() { PlayEffect(DogBark); }
void SoundHelperScript::PlayScream() { PlayEffect(Scream); }
void SoundHelperScript::PlayJumpScare() { PlayEffect(JumpScare); }
void SoundHelperScript::PlayZombieEatingFlesh() { PlayEffect(ZombieEatingFlesh); }
