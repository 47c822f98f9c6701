/*
 * Keeps two sound switches in PlayerPrefs, one for effects and one for music, and plays the menu's
 * clips. A toggle flips its stored value, then SetSoundUI brings the tick marks and the music
 * volume in line with the store. The clip methods all go through Play, which reads the effects
 * switch at each call, so a change takes effect with the next clip.
 */
#include "game/menus/MenuSound_Controller.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(MenuSound_Controller) {
  using S = MenuSound_Controller;
  t.Field("AS", &S::AS)
      .Field("EmptyGunSound", &S::EmptyGunSound)
      .Field("ButtonPressSoundLound", &S::ButtonPressSoundLound)
      .Field("ShopSound", &S::ShopSound)
      .Field("MapSound", &S::MapSound)
      .Field("WeaponChangeSound", &S::WeaponChangeSound)
      .Field("PlaySound", &S::PlaySound)
      .Field("PurchaseSound", &S::PurchaseSound)
      .Field("PurchaseFailSound", &S::PurchaseFailSound)
      .Field("BGSound", &S::BGSound)
      .Field("SoundFXTick", &S::SoundFXTick)
      .Field("BGTick", &S::BGTick)
      .Method("SetSoundUI", &S::SetSoundUI)
      .Method("setSoundFX", &S::setSoundFX)
      .Method("setBG", &S::setBG)
      .Method("PlayEmptyGunSound", &S::PlayEmptyGunSound)
      .Method("PlayClickSound", &S::PlayClickSound)
      .Method("PlayEmptyMapSound", &S::PlayEmptyMapSound)
      .Method("PlayWeaponChangeSound", &S::PlayWeaponChangeSound)
      .Method("PlayButtonPressSoundLoud", &S::PlayButtonPressSoundLoud)
      .Method("PlayShopSound", &S::PlayShopSound)
      .Method("PlayPurchaseSound", &S::PlayPurchaseSound)
      .Method("PlayPurchaseFailSound", &S::PlayPurchaseFailSound);
}

using engine::PlayerPrefs;

namespace {
// 1 becomes 0 and 0 becomes 1; any other stored value is left as it is.
void Flip(const std::string& key) {
  // A switch never stored reads as 1, so it starts on and the first flip turns it off.
  const int v = PlayerPrefs::GetInt(key, 1);
  if (v == 1) PlayerPrefs::SetInt(key, 0);
  else if (v == 0) PlayerPrefs::SetInt(key, 1);
  PlayerPrefs::Save();
}
}  // namespace

// Applies the saved switches at load, so the ticks and the music volume match them before anything
// is tapped.
void MenuSound_Controller::Awake() { SetSoundUI(); }

void MenuSound_Controller::SetSoundUI() {
  if (SoundFXTick) SoundFXTick->SetActive(PlayerPrefs::GetInt("SoundFXTick", 1) == 1);
  const bool music = PlayerPrefs::GetInt("BGTick", 1) == 1;
  if (BGTick) BGTick->SetActive(music);
  // Music is silenced through its volume and not stopped, so switching it on again only raises the
  // volume. A missing object or AudioSource is skipped, and the tick is still updated.
  if (engine::AudioSource* source = BGSound ? BGSound->GetComponent<engine::AudioSource>() : nullptr)
    source->SetVolume(music ? 1.0f : 0.0f);
}

void MenuSound_Controller::setSoundFX() {
  Flip("SoundFXTick");
  // Flip only changes the store; without this call the tick would keep showing the old state.
  SetSoundUI();
}

void MenuSound_Controller::setBG() {
  Flip("BGTick");
  SetSoundUI();
}

void MenuSound_Controller::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  // Silent when effects are off, or when the source or the clip is not assigned, so a scene may
  // leave clips empty.
  if (PlayerPrefs::GetInt("SoundFXTick", 1) == 0 || !AS || !clip) return;
  AS->PlayOneShot(clip);
}

void MenuSound_Controller::PlayEmptyGunSound() { Play(EmptyGunSound); }
// The click uses the clip named PlaySound, which is a field and not a method.
void MenuSound_Controller::PlayClickSound() { Play(PlaySound); }
void MenuSound_Controller::PlayEmptyMapSound() { Play(MapSound); }
void MenuSound_Controller::PlayWeaponChangeSound() { Play(WeaponChangeSound); }
void MenuSound_Controller::PlayButtonPressSoundLoud() { Play(ButtonPressSoundLound); }
void MenuSound_Controller::PlayShopSound() { Play(ShopSound); }
void MenuSound_Controller::PlayPurchaseSound() { Play(PurchaseSound); }
void MenuSound_Controller::PlayPurchaseFailSound() { Play(PurchaseFailSound); }
