#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/FieldTraits.h"
#include "game/fps/PlayerStates.h"

namespace Korvane {

// The player's speeds, heights and step sounds, and the movement state of this frame.
struct Locomotion {
  PlayerStates CurrentPlayerState = PlayerStates::Idle;
  float walkSpeed = 1.0f;
  float crouchSpeed = 1.0f;
  float runSpeed = 4.5f;
  float jumpSpeed = 7.5f;
  float fallSpeed = 5.0f;        // pushed down while grounded, so slopes keep contact
  float gravityEffector = 2.5f;  // gravity multiplier while airborne
  float crouchHeight = 1.0f;
  float normalHeight = 2.0f;
  float HearRange = 3.0f;        // awareness radius while running
  std::vector<std::shared_ptr<engine::AudioClip>> FootStepSounds_Slow;
  std::vector<std::shared_ptr<engine::AudioClip>> FootStepSounds_Fast;
  std::vector<std::shared_ptr<engine::AudioClip>> JumpSound;
  std::vector<std::shared_ptr<engine::AudioClip>> LandSound;
  engine::Ref<engine::AudioSource> footStepSource;
  float footSoundDelay = 0.0f;  // seconds between steps: 1 / speed

  static void Reflect(engine::RecordBuilder<Locomotion>& b);
};

// A uniformly drawn clip of the list, or null for an empty list.
std::shared_ptr<engine::AudioClip> RandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

}  // namespace Korvane
