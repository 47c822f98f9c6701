#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Korvane {

class PlayerSaver;

// One slot button of the save panel: saves the player into its slot and labels the slot with
// the progress message of the save point in use. A slot never saved keeps its authored label.
class SaveSlotsHelper : public engine::Behaviour {
  ENGINE_COMPONENT(SaveSlotsHelper, engine::Behaviour)

 public:
  std::string SlotKey;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Button> _SlotButton;  // found on start
  engine::Ref<PlayerSaver> _PlayerSaver;    // found on start

  void Start() override;
  void OnClick_SaveSlot();
};

}  // namespace Korvane
