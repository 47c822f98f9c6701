/*
 * Maps a movement state to a clip and speed and cross-fades the weapon's animation to it.
 */
#include "game/fps/AnimatedBob.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {

void AnimatedBob::Reflect(engine::RecordBuilder<AnimatedBob>& b) {
  b.Field("WeaponAnimation", &AnimatedBob::WeaponAnimation)
      .Field("IdleAnimation", &AnimatedBob::IdleAnimation)
      .Field("WalkAnimation", &AnimatedBob::WalkAnimation)
      .Field("RunAnimation", &AnimatedBob::RunAnimation)
      .Field("CrouchAnimation", &AnimatedBob::CrouchAnimation)
      .Field("IdleAnimationSpeed", &AnimatedBob::IdleAnimationSpeed)
      .Field("WalkAnimationSpeed", &AnimatedBob::WalkAnimationSpeed)
      .Field("RunAnimationSpeed", &AnimatedBob::RunAnimationSpeed)
      .Field("CrouchAnimationSpeed", &AnimatedBob::CrouchAnimationSpeed);
}

void AnimatedBob::PlayForState(PlayerStates state) {
  // Points at one of the member strings, so no name is copied; it stays null for a state value
  // outside the cases.
  const std::string* clip = nullptr;
  float speed = 1.0f;
  switch (state) {
    case PlayerStates::Idle:
      clip = &IdleAnimation;
      speed = IdleAnimationSpeed;
      break;
    case PlayerStates::Walking:
      clip = &WalkAnimation;
      speed = WalkAnimationSpeed;
      break;
    case PlayerStates::Running:
      clip = &RunAnimation;
      speed = RunAnimationSpeed;
      break;
    case PlayerStates::Crouching:
      clip = &CrouchAnimation;
      speed = CrouchAnimationSpeed;
      break;
    case PlayerStates::Jumping:
    case PlayerStates::Landing:
      // Returning here leaves the current clip and its speed untouched through the jump and the
      // landing.
      return;
  }
  if (!WeaponAnimation || !clip || clip->empty()) return;
  // The speed belongs to the clip's state, so it is set before the fade begins. A clip without a
  // state skips this, but the fade is still requested.
  if (engine::AnimationState* s = WeaponAnimation->GetState(*clip)) s->speed = speed;
  WeaponAnimation->CrossFade(*clip);
}

}  // namespace Korvane
