/*
 * Switches the level between play and its pause, save and load panels. Opening the save or pause
 * panel slows time, turns off the player's collider, hides the HUD and sets isOpen;
 * CloseGameplayUI undoes all of it. The load panel changes only which panel is visible and relies
 * on the state left by the panel before it. Save points and slot buttons reach the controller
 * through Instance, and ProgressMessage passes between them here.
 */
#include "game/tpkit/SaveUIController.h"

#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/tpkit/LoadSlotsHelper.h"
#include "game/tpkit/PlayerSaver.h"

ENGINE_REGISTER_NS(Korvane, SaveUIController) {
  using U = Korvane::SaveUIController;
  t.Field("MainMenuSceneName", &U::MainMenuSceneName)
      .Field("KorvaneFPSUI", &U::KorvaneFPSUI)
      .Field("PauseMenuUI", &U::PauseMenuUI)
      .Field("LoadUI", &U::LoadUI)
      .Field("SaveUI", &U::SaveUI)
      .Field("ProgressMessage", &U::ProgressMessage)
      .Field("isOpen", &U::isOpen)
      .Field("fPSController", &U::fPSController)
      .Method("OpenSaveUI", &U::OpenSaveUI)
      .Method("OpenPauseMenuUI", &U::OpenPauseMenuUI)
      .Method("OnClick_LoadGame", &U::OnClick_LoadGame)
      .Method("OnClick_CloseLoadGame", &U::OnClick_CloseLoadGame)
      .Method("CloseGameplayUI", &U::CloseGameplayUI)
      .Method("OnClick_MainMenu", &U::OnClick_MainMenu);
}

namespace Korvane {

// Holds the last controller to awake. The save points and slot buttons fetch it at each use and
// accept an empty one.
engine::Ref<SaveUIController> SaveUIController::Instance;

namespace {
void SetSavePanelShown(const engine::Ref<engine::GameObject>& panel, bool on) {
  if (panel) panel->SetActive(on);
}
}  // namespace

void SaveUIController::Awake() { Instance = this; }

void SaveUIController::Start() { fPSController = KorvaneFPSController::Instance; }

void SaveUIController::Update() {
  const bool pausing = fPSController && fPSController->Inputs.pauseInput;
  const bool pressed = pausing && !wasPausing_;
  // Updated even while a panel is open, so a pause input still held when the panel closes does not
  // reopen it at once.
  wasPausing_ = pausing;
  if (!isOpen && pressed) OpenPauseMenuUI();
}

void SaveUIController::OpenSaveUI() {
  // The time scale is global and stays in force until CloseGameplayUI or OnClick_MainMenu sets it
  // back to 1.
  engine::Time::SetTimeScale(kPausedTimeScale);
  SetSavePanelShown(SaveUI, true);
  SetSavePanelShown(KorvaneFPSUI, false);
  SetPlayerCollider(false);
  isOpen = true;
}

void SaveUIController::OpenPauseMenuUI() {
  engine::Time::SetTimeScale(kPausedTimeScale);
  // The save panel is hidden here because both panels share isOpen and only one of them should be
  // on screen.
  SetSavePanelShown(SaveUI, false);
  SetSavePanelShown(PauseMenuUI, true);
  SetSavePanelShown(KorvaneFPSUI, false);
  SetPlayerCollider(false);
  isOpen = true;
}

// Time scale, collider and isOpen are left alone: this is meant to be reached from a panel that
// has already paused the game.
void SaveUIController::OnClick_LoadGame() {
  SetSavePanelShown(KorvaneFPSUI, false);
  SetSavePanelShown(PauseMenuUI, false);
  SetSavePanelShown(SaveUI, false);
  SetSavePanelShown(LoadUI, true);
  // The slots are refreshed on each opening, after the panel is shown, so they do not keep what
  // they displayed last time.
  if (LoadUI)
    for (LoadSlotsHelper* slot : LoadUI->GetComponentsInChildren<LoadSlotsHelper>(true)) slot->RefreshUI();
}

// Goes back to the pause menu and not to play, so the game stays slowed and isOpen stays true.
void SaveUIController::OnClick_CloseLoadGame() {
  SetSavePanelShown(KorvaneFPSUI, false);
  SetSavePanelShown(PauseMenuUI, true);
  SetSavePanelShown(SaveUI, false);
  SetSavePanelShown(LoadUI, false);
}

void SaveUIController::CloseGameplayUI() {
  engine::Time::SetTimeScale(1.0f);
  SetPlayerCollider(true);
  SetSavePanelShown(SaveUI, false);
  SetSavePanelShown(PauseMenuUI, false);
  SetSavePanelShown(LoadUI, false);
  SetSavePanelShown(KorvaneFPSUI, true);
  isOpen = false;
}

void SaveUIController::OnClick_MainMenu() {
  // Checked first: a menu that is not in the build would leave the game running under the panel
  // with its slot forgotten.
  const int index = engine::BuildList::IndexOfName(MainMenuSceneName);
  if (index < 0) {
    engine::Log::Warning("SaveUIController: main menu scene '" + MainMenuSceneName +
                         "' is not in the build; staying in this level");
    return;
  }
  // Restored before the load because the scale belongs to the engine and not to this scene; the
  // menu would otherwise start almost frozen.
  engine::Time::SetTimeScale(1.0f);
  engine::PlayerPrefs::DeleteKey(PlayerSaver::kLastSavedKey);
  engine::SceneManager::LoadScene(index);
}

void SaveUIController::SetPlayerCollider(bool on) {
  // Tries again when Start found no player, so a player that appears later is still picked up at
  // the next panel change.
  if (!fPSController) fPSController = KorvaneFPSController::Instance;
  if (!fPSController) return;
  if (auto* collider = fPSController->GetComponent<engine::CharacterController>()) collider->SetEnabled(on);
}

}  // namespace Korvane
