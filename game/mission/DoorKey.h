#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/CustomEvents.h"
#include "game/mission/DoorAction.h"

namespace Korvane {

// A key lying in the level: picked up with the interaction input (or on contact with
// autoPickup), it clears the lock of the doors it names and is gone.
class DoorKey : public engine::Behaviour {
  ENGINE_COMPONENT(DoorKey, engine::Behaviour)

 public:
  std::vector<engine::Ref<DoorAction>> CorrespondingSwitches;  // the doors this key unlocks
  std::shared_ptr<engine::AudioClip> pickupSound;
  std::string InteractionText = "Pickup Key";
  bool autoPickup = false;
  bool rotateKey = true;
  float rotateSpeed = 5.0f;  // degrees per frame
  CustomEvents OnPickup;
  engine::Ref<engine::CanvasGroup> InteractionIcon;
  engine::Ref<engine::Text> InteractionTextComponent;
  engine::Ref<engine::CanvasGroup> _cpm;  // the HUD's "Crosshair"
  bool hasPicked = false;

  void Awake() override;
  void Update() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void PickupKey();
  void ToggleInteractionText(bool show);
};

}  // namespace Korvane
