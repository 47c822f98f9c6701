#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/CustomEvents.h"

namespace Korvane {

// A save point: a trigger volume where the player's interaction input (or the prompt's button)
// opens the save panel with this point's progress message. After a restore, the first point
// the player enters replays the resume events of its predecessors and then its own.
class SaveTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(SaveTrigger, engine::Behaviour)

 public:
  static constexpr const char* kPromptText = "Save Game";

  std::string ProgressMessage;
  std::vector<engine::Ref<SaveTrigger>> PreviousSaveTriggers;
  CustomEvents OnResumeFromHere;
  engine::Ref<engine::Transform> _camera;
  engine::Ref<engine::CanvasGroup> InteractionIcon;
  engine::Ref<engine::Text> InteractionTextComponent;
  engine::Ref<engine::CanvasGroup> _cpm;  // the HUD's "Crosshair", hidden while the prompt shows
  bool _canInteract = false;

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void OpenSaveUIFromTrigger();
  void ToggleInteractionText(bool on);
  void InvokeResumeEvents();

 private:
  bool wasInteracting_ = false;  // the interaction input last frame: a press acts once
};

}  // namespace Korvane
