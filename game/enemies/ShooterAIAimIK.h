#pragma once
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

class ShooterAIStateManager;

// Aiming: the spine leans toward the target through a holder object and the left hand holds the
// weapon. DebugAimIK is a test mode: the AI fires without spending or needing ammunition and its
// shots deal no damage.
struct ShooterAIAimIK {
  engine::Ref<engine::Transform> SpineTransform;  // the "Spine Bone IK" holder
  engine::Ref<engine::Transform> LeftHandIK;      // left-hand target while holding the weapon
  engine::Ref<engine::Transform> LeftHandAimIK;   // left-hand target while aiming
  bool DebugAimIK = false;
  float AimSpineOffset_X = 0.0f;  // degrees
  float AimSpineOffset_Y = 0.0f;
  float AimSpineOffset_Z = 0.0f;

  void Init(ShooterAIStateManager& ai);
  void RotateSpine();

  static void Reflect(engine::RecordBuilder<ShooterAIAimIK>& b);

 private:
  ShooterAIStateManager* ai_ = nullptr;
};

}  // namespace Korvane
