/*
 * Keeps a holder object under the AI and rotates it while the AI aims. Init must run before
 * RotateSpine, since it stores the AI and creates the holder. The attack behaviour calls
 * RotateSpine from its Run and supplies the target through FirstTarget.
 */
#include "game/enemies/ShooterAIAimIK.h"

#include "engine/object/GameObject.h"
#include "game/enemies/ShooterAIStateManager.h"

namespace Korvane {

void ShooterAIAimIK::Reflect(engine::RecordBuilder<ShooterAIAimIK>& b) {
  using A = ShooterAIAimIK;
  b.Field("SpineTransform", &A::SpineTransform)
      .Field("LeftHandIK", &A::LeftHandIK)
      .Field("LeftHandAimIK", &A::LeftHandAimIK)
      .Field("DebugAimIK", &A::DebugAimIK)
      .Field("AimSpineOffset_X", &A::AimSpineOffset_X)
      .Field("AimSpineOffset_Y", &A::AimSpineOffset_Y)
      .Field("AimSpineOffset_Z", &A::AimSpineOffset_Z);
}

void ShooterAIAimIK::Init(ShooterAIStateManager& ai) {
  ai_ = &ai;
  engine::GameObject* holder = engine::GameObject::Create("Spine Bone IK", ai.gameObject()->scene());
  holder->transform()->SetParent(ai.transform(), false);
  // Zero position and identity rotation make the holder coincide with the AI's own transform, so
  // later local rotations are relative to the AI's facing.
  holder->transform()->SetLocalPosition(engine::Vector3::zero());
  holder->transform()->SetLocalRotation(engine::Quaternion::identity());
  SpineTransform = holder->transform();
}

void ShooterAIAimIK::RotateSpine() {
  engine::Transform* spine = SpineTransform.Get();
  if (!spine) return;
  float a = 0.0f;
  if (const engine::Transform* target = ai_->AttackBehaviour.FirstTarget())
    a = ai_->transform()->position().x - target->position().x;
  // The rotation is replaced on each call, so nothing builds up from step to step. Without a
  // target, a stays 0 and the offsets alone decide the pose.
  spine->SetLocalRotation(engine::Quaternion::Euler(a + AimSpineOffset_X, AimSpineOffset_Y, AimSpineOffset_Z));
}

}  // namespace Korvane
