#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace Korvane {

// Shows the on-screen touch controls only on a device with touch input; the desktop keeps the
// keyboard and mouse (the touch controls take the player's inputs over once they start).
class TouchControlsSwitch : public engine::Behaviour {
  ENGINE_COMPONENT(TouchControlsSwitch, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> TouchControls;

  void Awake() override;
};

}  // namespace Korvane
