#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

// Holds a neck at a fixed local pose whatever the animation did to it this frame.
class TurretSoldierNeckResetter : public engine::Behaviour {
  ENGINE_COMPONENT(TurretSoldierNeckResetter, engine::Behaviour)

 public:
  engine::Vector3 NectRotation;  // local Euler degrees
  engine::Ref<engine::Transform> Neck;

  void LateUpdate() override;
};
