#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"

// The level's pause key and the pointer over the level's panels. The key (the player's pause key
// or button: Escape on the desktop, Back on phones, which the backend gives as Escape) presses the
// HUD's pause button, or the pause panel's resume button while that is up; with another panel up
// it does nothing. While any panel is up the pointer is free so their buttons can be clicked;
// once all are down it is locked again as the player's look rig wants it.
class PauseKeyScript : public engine::Behaviour {
  ENGINE_COMPONENT(PauseKeyScript, engine::Behaviour)

 public:
  static engine::Ref<PauseKeyScript> Instance;

  engine::Ref<engine::Button> PauseButton;
  engine::Ref<engine::Button> ResumeButton;
  std::vector<engine::Ref<engine::GameObject>> Panels;  // pause, level complete, level failed

  void Awake() override;
  void Update() override;

  bool PanelUp() const;
  // False when the scene has no such component.
  static bool AnyPanelUp();

 private:
  bool PauseKeyDown() const;
  void OnPauseKey();
  void ApplyCursor();

  bool panelWasUp_ = false;
};
