/*
 * Ties one save button to the player saver and keeps the slot's label in the player preferences.
 * Start finds both partners, restores the stored label and hooks up the click; a click saves the
 * player first, then copies the message currently held by the save panel's controller to the
 * screen and to the preferences. The save point has to hand its message to that controller before
 * the click.
 */
#include "game/tpkit/SaveSlotsHelper.h"

#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/tpkit/PlayerSaver.h"
#include "game/tpkit/SaveUIController.h"

ENGINE_REGISTER_NS(Korvane, SaveSlotsHelper) {
  using S = Korvane::SaveSlotsHelper;
  t.Field("SlotKey", &S::SlotKey)
      .Field("ProgressText", &S::ProgressText)
      .Field("_SlotButton", &S::_SlotButton)
      .Field("_PlayerSaver", &S::_PlayerSaver)
      .Method("OnClick_SaveSlot", &S::OnClick_SaveSlot);
}

namespace Korvane {

void SaveSlotsHelper::Start() {
  _SlotButton = GetComponent<engine::Button>();
  _PlayerSaver = engine::FindObjectOfType<PlayerSaver>();
  // The label lives beside the slot under its own key: slot "A1" reads and writes
  // "A1_ProgressMsg". The click handler builds the same key, so both must change together.
  const std::string key = SlotKey + "_ProgressMsg";
  if (ProgressText && engine::PlayerPrefs::HasKey(key)) ProgressText->text = engine::PlayerPrefs::GetString(key);
  if (_SlotButton) {
    // The listener holds a Ref and tests it on each call, so a click arriving after this component
    // is gone does nothing.
    const engine::Ref<SaveSlotsHelper> self(this);
    _SlotButton->onClick.AddListener([self] {
      if (self) self->OnClick_SaveSlot();
    });
  }
}

void SaveSlotsHelper::OnClick_SaveSlot() {
  // Without a player nothing is saved, so the slot must not be labelled as if it were.
  if (!_PlayerSaver || SlotKey.empty()) {
    engine::Log::Warning("SaveSlotsHelper: slot '" + SlotKey + "' has no player to save; nothing is saved");
    return;
  }
  _PlayerSaver->SavePlayerData(SlotKey);
  const SaveUIController* ui = SaveUIController::Instance.Get();
  // With no controller the player is still saved and the slot gets an empty label.
  const std::string message = ui ? ui->ProgressMessage : std::string();
  if (ProgressText) ProgressText->text = message;
  engine::PlayerPrefs::SetString(SlotKey + "_ProgressMsg", message);
  engine::PlayerPrefs::Save();  // the label is part of the slot: flushed with it
}

}  // namespace Korvane
