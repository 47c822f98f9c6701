#pragma once
#include <vector>

#include "engine/object/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

class ShooterAIStateManager;

// Seeing: every SearchIterationTime the AI looks for targets within Range inside its cone, with
// nothing of obstacleMask in between, and offers them to the chase.
struct ShooterAISightBehaviour {
  static constexpr const char* kSensorLayer = "ShooterAISensor";

  float Range = 10.0f;
  float Angle = 0.0f;  // full cone, degrees
  float SearchIterationTime = 0.25f;
  engine::LayerMask targetMask;
  engine::LayerMask obstacleMask;
  std::vector<engine::Ref<engine::Transform>> visibleTargets;

  void Init(ShooterAIStateManager& ai) { ai_ = &ai; }
  // The child trigger of radius Range through which the AI hears noises and loses the player.
  void CreateSensor();
  engine::Routine SearchRoutine();
  void Search();

  static void Reflect(engine::RecordBuilder<ShooterAISightBehaviour>& b);

 private:
  ShooterAIStateManager* ai_ = nullptr;
};

}  // namespace Korvane
