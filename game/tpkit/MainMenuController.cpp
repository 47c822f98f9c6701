/*
 * Handles the main menu's buttons: scene changes through the fader, hover texts, panel animations,
 * delayed button selection and quitting. Start makes sure that the shared fader and audio manager
 * exist, and the later methods use whatever instance is there. Sounds, animations and fades are
 * each skipped when the object they need is absent, so a menu can be set up without some of them.
 */
#include "game/tpkit/MainMenuController.h"

#include <array>
#include <utility>

#include "engine/input/Cursor.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/tpkit/MainMenuAudioManager.h"
#include "game/tpkit/MainMenuFader.h"

ENGINE_REGISTER_NS(Korvane, MainMenuController) {
  using C = Korvane::MainMenuController;
  t.Field("ButtonInfoText", &C::ButtonInfoText)
      .Field("StartBtnHoverText", &C::StartBtnHoverText)
      .Field("LoadBtnHoverText", &C::LoadBtnHoverText)
      .Field("ShopBtnHoverText", &C::ShopBtnHoverText)
      .Field("OptionsBtnHoverText", &C::OptionsBtnHoverText)
      .Field("QuitBtnHoverText", &C::QuitBtnHoverText)
      .Field("LoadSlotBtnHoverText", &C::LoadSlotBtnHoverText)
      .Field("TextureQualityText", &C::TextureQualityText)
      .Field("AntiAliasingText", &C::AntiAliasingText)
      .Field("ShadowsText", &C::ShadowsText)
      .Field("VSyncText", &C::VSyncText)
      .Field("ResolutionText", &C::ResolutionText)
      .Field("_animator", &C::_animator)
      .Field("OptionsMenu_OpenAnimation", &C::OptionsMenu_OpenAnimation)
      .Field("OptionsMenu_CloseAnimation", &C::OptionsMenu_CloseAnimation)
      .Field("LoadMenu_OpenAnimation", &C::LoadMenu_OpenAnimation)
      .Field("LoadMenu_CloseAnimation", &C::LoadMenu_CloseAnimation)
      .Field("SceneSelectName", &C::SceneSelectName)
      .Field("ShopSelectName", &C::ShopSelectName)
      .Field("ButtonClickSFX", &C::ButtonClickSFX)
      .Field("ButtonHoverSFX", &C::ButtonHoverSFX)
      .Field("HideCursor", &C::HideCursor)
      .Method("ToggleCursor", &C::ToggleCursor)
      .Method("SceneSelect", &C::SceneSelect)
      .Method("ShopSelect", &C::ShopSelect)
      .Method("OnHoverChangeText", &C::OnHoverChangeText)
      .Method("ToggleOptionsMenu", &C::ToggleOptionsMenu)
      .Method("ToggleLoadMenu", &C::ToggleLoadMenu)
      .Method("SetInputButton", &C::SetInputButton)
      .Method("ExitApplication", &C::ExitApplication);
}

namespace Korvane {

void MainMenuController::Start() {
  // Ensure comes before any button is used, because FadeTo only looks at MainMenuFader::Instance
  // and does not create a fader.
  if (MainMenuFader* fader = MainMenuFader::Ensure()) fader->StartFade(0.0f, 1.0f);
  MainMenuAudioManager::Ensure();
  ToggleCursor();
}

// Applies the HideCursor setting rather than flipping the current state, so calling it twice
// changes nothing more.
void MainMenuController::ToggleCursor() { engine::Cursor::SetVisible(!HideCursor); }

// The scene change is left to the fader. Without one the request is dropped and the menu stays
// open.
void MainMenuController::FadeTo(const std::string& scene) {
  if (MainMenuFader* fader = MainMenuFader::Instance.Get()) fader->StartFadeToScene(1.0f, scene);
}

void MainMenuController::SceneSelect() {
  // The fade is requested first and the click sound follows in the same call, so the sound does
  // not wait for the fade.
  FadeTo(SceneSelectName);
  PlayClickSound();
}

void MainMenuController::ShopSelect() {
  FadeTo(ShopSelectName);
  PlayClickSound();
}

// The argument must equal one of the table's names exactly, including case and spaces: "Load Slot"
// matches, "LoadSlot" does not. An unknown name keeps the old text but still plays the hover
// sound.
void MainMenuController::OnHoverChangeText(const std::string& buttonName) {
  // The table holds pointers to the text members, so no hover text is copied and the current
  // values are used at each call. A new entry also needs the array size raised.
  const std::array<std::pair<const char*, const std::string*>, 11> texts{{
      {"Start", &StartBtnHoverText},
      {"Load", &LoadBtnHoverText},
      {"Shop", &ShopBtnHoverText},
      {"Options", &OptionsBtnHoverText},
      {"Quit", &QuitBtnHoverText},
      {"Load Slot", &LoadSlotBtnHoverText},
      {"Texture Quality", &TextureQualityText},
      {"Anti Aliasing", &AntiAliasingText},
      {"Shadows", &ShadowsText},
      {"VSync", &VSyncText},
      {"Resolution", &ResolutionText},
  }};
  for (const auto& [name, text] : texts)
    if (buttonName == name && ButtonInfoText) ButtonInfoText->text = *text;
  PlayHoverSound();
}

void MainMenuController::ToggleOptionsMenu(bool open) {
  // The flag picks the animation to play and no open state is kept here, so the caller has to pass
  // the right value.
  if (_animator) _animator->Play(open ? OptionsMenu_OpenAnimation : OptionsMenu_CloseAnimation);
  PlayClickSound();
}

void MainMenuController::ToggleLoadMenu(bool open) {
  if (_animator) _animator->Play(open ? LoadMenu_OpenAnimation : LoadMenu_CloseAnimation);
  PlayClickSound();
}

void MainMenuController::SetInputButton(engine::GameObject* button) {
  // The button is kept in a member because the delayed call takes no argument. If another button
  // is set within the half second, the later one is selected.
  pendingButton_ = button;
  Invoke(&MainMenuController::SelectPendingButton, 0.5f);
}

void MainMenuController::SelectPendingButton() {
  engine::GameObject* button = pendingButton_.Get();
  // The button may have been destroyed during the delay, or null may have been passed in.
  if (!button) return;
  // The event system is told first, then the Button component if the object has one. An object
  // without a Button can still become the selected object.
  if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(button);
  if (engine::Button* b = button->GetComponent<engine::Button>()) b->Select();
}

void MainMenuController::ExitApplication() {
  engine::Application::Quit();
  PlayClickSound();
}

// Both sounds go through PlayIfPresent, which does nothing without a manager. A name that matches
// no entry is silent as well.
void MainMenuController::PlayClickSound() { MainMenuAudioManager::PlayIfPresent(ButtonClickSFX); }
void MainMenuController::PlayHoverSound() { MainMenuAudioManager::PlayIfPresent(ButtonHoverSFX); }

}  // namespace Korvane
