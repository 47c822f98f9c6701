#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

// The menu's sound switches (effects, music) with their tick marks, and the one-shot clips
// its buttons and the shop play.
class MenuSound_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(MenuSound_Controller, engine::Behaviour)

 public:
  engine::Ref<engine::AudioSource> AS;
  std::shared_ptr<engine::AudioClip> EmptyGunSound, ButtonPressSoundLound, ShopSound, MapSound, WeaponChangeSound,
      PlaySound;
  // The shop's answers to a purchase: bought, and refused.
  std::shared_ptr<engine::AudioClip> PurchaseSound, PurchaseFailSound;
  engine::Ref<engine::GameObject> BGSound;  // carries the music source
  engine::Ref<engine::GameObject> SoundFXTick, BGTick;

  void Awake() override;
  void SetSoundUI();
  void setSoundFX();
  void setBG();
  void PlayEmptyGunSound();
  void PlayClickSound();
  void PlayEmptyMapSound();
  void PlayWeaponChangeSound();
  void PlayButtonPressSoundLoud();
  void PlayShopSound();
  void PlayPurchaseSound();
  void PlayPurchaseFailSound();

 private:
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
};
