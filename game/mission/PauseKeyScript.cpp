/*
 * Turns the pause key into presses of on-screen buttons and frees the cursor while a panel is up.
 * Update handles the key before the cursor, so a panel switched by the press counts in the same
 * frame. The previous frame's state in panelWasUp_ lets the cursor be handed back once, when the
 * last panel closes.
 */
#include "game/mission/PauseKeyScript.h"

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "game/fps/CameraController.h"
#include "game/fps/Inventory.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/mission/GameOver.h"

ENGINE_REGISTER(PauseKeyScript) {
  using P = PauseKeyScript;
  t.Field("PauseButton", &P::PauseButton).Field("ResumeButton", &P::ResumeButton).Field("Panels", &P::Panels);
}

engine::Ref<PauseKeyScript> PauseKeyScript::Instance;

namespace {
// The key can press only what the player could click: a hidden or disabled button is refused.
bool Usable(const engine::Button* b) { return b && b->isActiveAndEnabled() && b->IsInteractable(); }
}  // namespace

void PauseKeyScript::Awake() { Instance = this; }

void PauseKeyScript::Update() {
  if (PauseKeyDown()) OnPauseKey();
  ApplyCursor();
}

bool PauseKeyScript::PanelUp() const {
  for (const auto& panel : Panels)
    if (panel && panel->activeInHierarchy()) return true;
  return false;
}

bool PauseKeyScript::AnyPanelUp() { return Instance && Instance->PanelUp(); }

bool PauseKeyScript::PauseKeyDown() const {
  const Korvane::KorvaneFPSController* player = Korvane::KorvaneFPSController::Instance.Get();
  // With no player there is no binding to read, so Escape is used.
  if (!player) return engine::Input::GetKeyDown(engine::KeyCode::Escape);
  const Korvane::KorvaneFPSInputs& in = player->Inputs;
  // A named button replaces the key rather than adding to it.
  return in.PauseButton.empty() ? engine::Input::GetKeyDown(in.PauseKey) : engine::Input::GetButtonDown(in.PauseButton);
}

void PauseKeyScript::OnPauseKey() {
  // The game-over overlay takes keys as its restart; the held inventory gives time back when it
  // closes, which would undo a pause made over it.
  if (Korvane::GameOver::Instance && Korvane::GameOver::Instance->isGameOver) return;
  if (Korvane::Inventory::Instance && Korvane::Inventory::Instance->inventoryIsOpen) return;
  // Resume is tried first, because the pause panel itself makes PanelUp true and so rules out the
  // second branch.
  if (Usable(ResumeButton.Get())) {
    ResumeButton->Press();
  } else if (!PanelUp() && Usable(PauseButton.Get())) {
    PauseButton->Press();  // hidden during cutscenes and once the level has ended
  }
}

void PauseKeyScript::ApplyCursor() {
  const bool up = PanelUp();
  if (up) {
    // Repeated each frame a panel is up, so a lock set elsewhere meanwhile does not last.
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
  } else if (panelWasUp_) {
    const Korvane::KorvaneFPSController* player = Korvane::KorvaneFPSController::Instance.Get();
    Korvane::CameraController* rig = player ? player->camController.Get() : nullptr;
    if (rig) rig->ToggleCursor(rig->hideCursor);
  }
  panelWasUp_ = up;
}
