#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Korvane {

// One slot button of a load panel (in a level's pause panel or in a menu): shows the slot's
// progress message and, when clicked, opens the scene the slot was saved in, whose player then
// restores from it. Only a kit level of the build is opened.
class LoadSlotsHelper : public engine::Behaviour {
  ENGINE_COMPONENT(LoadSlotsHelper, engine::Behaviour)

 public:
  std::string SlotKey;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Button> _SlotButton;  // found on start

  void Start() override;

  void RefreshUI();
  void OnClick_LoadSlot();

  // The build index of `name` when it is in the build list and a kit level (a scene with a
  // SaveUIController, so a scene whose player restores from a slot); otherwise -1 with the reason.
  static int KitLevelIndex(const std::string& name, std::string& reason);
};

}  // namespace Korvane
