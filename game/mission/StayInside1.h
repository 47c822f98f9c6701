#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

// A minimap marker (child of what it marks): follows its parent across the ground and is kept
// within MinimapSize of the minimap camera.
class StayInside1 : public engine::Behaviour {
  ENGINE_COMPONENT(StayInside1, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> MinimapCam;
  float MinimapSize = 0.0f;
  engine::Vector3 TempV3;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
};
