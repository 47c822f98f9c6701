#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Korvane {

// The first-person player. Minimal for now: the process-wide instance that enemies and the level
// reach the player through. Movement, input and health come with the player work.
class KorvaneFPSController : public engine::Behaviour {
  ENGINE_COMPONENT(KorvaneFPSController, engine::Behaviour)

 public:
  static engine::Ref<KorvaneFPSController> Instance;

  void Awake() override;
};

}  // namespace Korvane
