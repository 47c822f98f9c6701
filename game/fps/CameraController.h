#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

// The look camera rig among the player's children. For now only what the player calls: the
// cursor switch and the hurt shake; look, bob and aiming come with the view work.
class CameraController : public engine::Behaviour {
  ENGINE_COMPONENT(CameraController, engine::Behaviour)

 public:
  bool hideCursor = true;

  // hide: lock the pointer and hide it; else free and show it.
  void ToggleCursor(bool hide);
  // Jitters the rig around its rest position, the amount falling by decreaseFactor per second.
  engine::Routine ShakeCamera(float shakeDuration, float shakeAmount, float decreaseFactor);
};

}  // namespace Korvane
