#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"

namespace Korvane {

// Look input from a finger on the right two thirds of the screen; the left third is the stick's.
class TouchCameraInput : public engine::Behaviour {
  ENGINE_COMPONENT(TouchCameraInput, engine::Behaviour)

 public:
  static engine::Ref<TouchCameraInput> Instance;

  engine::Vector3 InputVector;  // x vertical look delta, y horizontal look delta

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace Korvane
