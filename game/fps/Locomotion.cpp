/*
 * Registers the movement settings by name for reflection and draws a random clip from a list.
 * PlayerHealth::PlaySound uses the same draw for its own clips.
 */
#include "game/fps/Locomotion.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Random.h"

namespace Korvane {

std::shared_ptr<engine::AudioClip> RandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (clips.empty()) return nullptr;
  // RangeInt must leave out its upper bound for the index to stay inside the list: three clips
  // give 0, 1 or 2. An empty list has no valid index, hence the return above.
  return clips[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(clips.size())))];
}

void Locomotion::Reflect(engine::RecordBuilder<Locomotion>& b) {
  using L = Locomotion;
  b.Field("CurrentPlayerState", &L::CurrentPlayerState)
      .Field("walkSpeed", &L::walkSpeed)
      .Field("crouchSpeed", &L::crouchSpeed)
      .Field("runSpeed", &L::runSpeed)
      .Field("jumpSpeed", &L::jumpSpeed)
      .Field("fallSpeed", &L::fallSpeed)
      .Field("gravityEffector", &L::gravityEffector)
      .Field("crouchHeight", &L::crouchHeight)
      .Field("normalHeight", &L::normalHeight)
      .Field("HearRange", &L::HearRange)
      .Field("FootStepSounds_Slow", &L::FootStepSounds_Slow)
      .Field("FootStepSounds_Fast", &L::FootStepSounds_Fast)
      .Field("JumpSound", &L::JumpSound)
      .Field("LandSound", &L::LandSound)
      .Field("footStepSource", &L::footStepSource)
      .Field("footSoundDelay", &L::footSoundDelay);
}

}  // namespace Korvane
