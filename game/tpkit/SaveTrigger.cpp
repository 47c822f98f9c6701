/*
 * Shows a save prompt while the player stands in the volume and opens the save panel on a fresh
 * press of the interaction input. The trigger callbacks set _canInteract and swap the prompt with
 * the crosshair; Update combines that flag with the input edge and the panel's state. Opening goes
 * through the shared SaveUIController, which then carries this point's message for the slot
 * buttons to read.
 */
#include "game/tpkit/SaveTrigger.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/render/Camera.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/tpkit/SaveUIController.h"

ENGINE_REGISTER_NS(Korvane, SaveTrigger) {
  using S = Korvane::SaveTrigger;
  t.Field("ProgressMessage", &S::ProgressMessage)
      .Field("PreviousSaveTriggers", &S::PreviousSaveTriggers)
      .Field("OnResumeFromHere", &S::OnResumeFromHere)
      .Field("_camera", &S::_camera)
      .Field("InteractionIcon", &S::InteractionIcon)
      .Field("InteractionTextComponent", &S::InteractionTextComponent)
      .Field("_cpm", &S::_cpm)
      .Field("_canInteract", &S::_canInteract)
      .Method("OpenSaveUIFromTrigger", &S::OpenSaveUIFromTrigger)
      .Method("ToggleInteractionText", &S::ToggleInteractionText)
      .Method("InvokeResumeEvents", &S::InvokeResumeEvents);
}

namespace Korvane {

void SaveTrigger::Start() {
  if (engine::Camera* camera = engine::Camera::main()) _camera = camera->transform();
  // An assigned group is kept; the search by object name is just the fallback, so renaming
  // "Crosshair" in a scene leaves _cpm empty where none was assigned.
  if (!_cpm)
    if (engine::GameObject* crosshair = engine::ObjectOps::Find("Crosshair"))
      _cpm = crosshair->GetComponent<engine::CanvasGroup>();
}

void SaveTrigger::Update() {
  const KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
  const bool interacting = player && player->Inputs.interactionInput;
  const bool pressed = interacting && !wasInteracting_;
  // Recorded on every update, also outside the volume and while a panel is open. An input held
  // while walking in is therefore no new press: it must be released and pressed again.
  wasInteracting_ = interacting;
  const SaveUIController* ui = SaveUIController::Instance.Get();
  if (_canInteract && pressed && ui && !ui->isOpen) OpenSaveUIFromTrigger();
}

void SaveTrigger::OnTriggerStay(engine::Collider* other) {
  // Other colliders must not arm the save point, so only the player's tag gets past here.
  if (!other || !other->CompareTag("Player")) return;
  _canInteract = true;
  if (InteractionIcon) ToggleInteractionText(true);
}

void SaveTrigger::OnTriggerExit(engine::Collider* other) {
  // Only the player leaving ends the prompt: a bullet or an enemy crossing the volume would
  // blink it off under the player.
  if (!other || !other->CompareTag("Player")) return;
  _canInteract = false;
  ToggleInteractionText(false);
}

void SaveTrigger::OpenSaveUIFromTrigger() {
  SaveUIController* ui = SaveUIController::Instance.Get();
  if (!ui) {
    engine::Log::Warning("SaveTrigger: no SaveUIController in the scene; the save panel cannot open");
    return;
  }
  ui->OpenSaveUI();
  // The controller holds one message for all save points, so each opening overwrites the last
  // one's; a slot button reads it at the click, after this assignment.
  ui->ProgressMessage = ProgressMessage;
}

// Prompt and crosshair are opposites: on gives the prompt alpha 1 and the crosshair 0, off the
// reverse. Each reference may be empty without stopping the others.
void SaveTrigger::ToggleInteractionText(bool on) {
  if (InteractionIcon) {
    InteractionIcon->SetAlpha(on ? 1.0f : 0.0f);
    // A hidden prompt is not there to be tapped.
    InteractionIcon->blocksRaycasts = on;
    InteractionIcon->interactable = on;
  }
  if (_cpm) _cpm->SetAlpha(on ? 0.0f : 1.0f);
  if (on && InteractionTextComponent) InteractionTextComponent->text = kPromptText;
}

void SaveTrigger::InvokeResumeEvents() {
  // Runs the listed predecessors in list order, then this point. Their own PreviousSaveTriggers
  // are not followed, so the third of three points must list both the first and the second; a
  // point listed twice has its events invoked twice.
  for (const auto& previous : PreviousSaveTriggers)
    if (previous) previous->OnResumeFromHere.Invoke();
  OnResumeFromHere.Invoke();
}

}  // namespace Korvane
