#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/Collider.h"

namespace Korvane {

// A throwable lying in the level: walking into its trigger adds one to the player's stack of
// that kind (a kind not carried before gets its inventory slot).
class ThrowableItem_Pickup : public engine::Behaviour {
  ENGINE_COMPONENT(ThrowableItem_Pickup, engine::Behaviour)

 public:
  std::string itemName;
  std::shared_ptr<engine::AudioClip> pickupSound;
  bool isAdded = false;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Korvane
