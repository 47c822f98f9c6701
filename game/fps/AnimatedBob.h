#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/object/Object.h"
#include "engine/reflect/FieldTraits.h"
#include "game/fps/PlayerStates.h"

namespace Korvane {

// Bob played from clips instead of computed: one clip and speed per movement state.
struct AnimatedBob {
  engine::Ref<engine::Animation> WeaponAnimation;
  std::string IdleAnimation;
  std::string WalkAnimation;
  std::string RunAnimation;
  std::string CrouchAnimation;
  float IdleAnimationSpeed = 1.0f;
  float WalkAnimationSpeed = 1.0f;
  float RunAnimationSpeed = 1.0f;
  float CrouchAnimationSpeed = 1.0f;

  // Idle, walking, running and crouching cross-fade to their clip at its speed; jumping and
  // landing keep what plays. An empty clip name does nothing.
  void PlayForState(PlayerStates state);

  static void Reflect(engine::RecordBuilder<AnimatedBob>& b);
};

}  // namespace Korvane
