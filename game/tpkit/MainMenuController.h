#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace Korvane {

// The kit's front page: help texts for the hovered button, the options and load panels'
// animations, and the way out to the level selection and the upgrade shop through the fader.
class MainMenuController : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuController, engine::Behaviour)

 public:
  engine::Ref<engine::Text> ButtonInfoText;
  std::string StartBtnHoverText, LoadBtnHoverText, ShopBtnHoverText, OptionsBtnHoverText, QuitBtnHoverText,
      LoadSlotBtnHoverText, TextureQualityText, AntiAliasingText, ShadowsText, VSyncText, ResolutionText;
  engine::Ref<engine::Animator> _animator;
  std::string OptionsMenu_OpenAnimation, OptionsMenu_CloseAnimation, LoadMenu_OpenAnimation, LoadMenu_CloseAnimation;
  std::string SceneSelectName, ShopSelectName;
  std::string ButtonClickSFX = "Button Click";
  std::string ButtonHoverSFX = "Button Hover";
  bool HideCursor = false;

  void Start() override;

  void ToggleCursor();
  void SceneSelect();
  void ShopSelect();
  // Names outside the known buttons leave the help text as it is.
  void OnHoverChangeText(const std::string& buttonName);
  void ToggleOptionsMenu(bool open);
  void ToggleLoadMenu(bool open);
  // Selects the button half a second later, for pad and keyboard moves once a panel is open.
  void SetInputButton(engine::GameObject* button);
  void ExitApplication();

  void PlayClickSound();
  void PlayHoverSound();

 private:
  void FadeTo(const std::string& scene);
  void SelectPendingButton();
  engine::Ref<engine::GameObject> pendingButton_;
};

}  // namespace Korvane
