#pragma once
#include <string>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"

namespace Dravik {

class DravikZombieStateManager;

// A kind of target and how much the zombie prefers it; a higher priority wins.
struct TargetsToDetect {
  std::string targetTag;
  int targetDetectionPriority = 0;
  static void Reflect(engine::RecordBuilder<TargetsToDetect>& b);
};

// Seeing: every SearchIterationTime the zombie looks for targets within Range inside its cone,
// with nothing of obstacleMask in between.
struct ZombieSightBehaviour {
  static constexpr int kSensorLayer = 12;

  std::vector<TargetsToDetect> targetsToDetect;
  float Range = 10.0f;
  float Angle = 0.0f;  // full cone, degrees
  float SearchIterationTime = 0.25f;
  engine::LayerMask targetMask;
  engine::LayerMask obstacleMask;
  std::vector<engine::Ref<engine::Transform>> visibleTargets;

  void Init(DravikZombieStateManager& zombie);
  // The child trigger of radius Range through which the zombie hears and loses the player.
  void CreateSensor();
  engine::Routine SearchRoutine();
  void Search();
  // From targetsToDetect; a tag not listed has priority 0.
  int PriorityOf(const std::string& tag) const;

  static void Reflect(engine::RecordBuilder<ZombieSightBehaviour>& b);

 private:
  DravikZombieStateManager* zombie_ = nullptr;
};

}  // namespace Dravik
