#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace Korvane {

class KorvaneFPSController;

// The kit level's pause, save and load panels over the player's HUD. An open panel holds the
// game at a time scale of 0.00001 (not 0) with the player's collider off; the panel buttons
// call the operations below.
class SaveUIController : public engine::Behaviour {
  ENGINE_COMPONENT(SaveUIController, engine::Behaviour)

 public:
  static constexpr float kPausedTimeScale = 0.00001f;
  static engine::Ref<SaveUIController> Instance;

  std::string MainMenuSceneName = "MainMenu";
  engine::Ref<engine::GameObject> KorvaneFPSUI;  // the in-game HUD
  engine::Ref<engine::GameObject> PauseMenuUI;
  engine::Ref<engine::GameObject> LoadUI;
  engine::Ref<engine::GameObject> SaveUI;
  std::string ProgressMessage;
  bool isOpen = false;
  engine::Ref<KorvaneFPSController> fPSController;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OpenSaveUI();
  void OpenPauseMenuUI();
  void OnClick_LoadGame();
  void OnClick_CloseLoadGame();
  void CloseGameplayUI();
  void OnClick_MainMenu();

 private:
  void SetPlayerCollider(bool on);
  bool wasPausing_ = false;  // the pause input last frame: a press acts once
};

}  // namespace Korvane
