#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Object.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

class WeaponMelee;

// One swing: the clip's name in the weapon's animation player, its sound and when in the clip
// the blow lands.
struct AttackAnimationClassification {
  std::string animationClip;
  std::shared_ptr<engine::AudioClip> attackSound;
  float attackStartTime = 0.15f;

  static void Reflect(engine::RecordBuilder<AttackAnimationClassification>& b);
};

// The swings of a melee weapon, played at random or in turn.
struct MeleeAttackAnimationProperties {
  engine::Ref<engine::Animation> _weaponAnimation;
  bool playRandom = true;
  float currentClipLength = 0.0f;
  float currentAttackStartTime = 0.0f;
  std::shared_ptr<engine::AnimationClip> currentClipPlayed;
  std::vector<AttackAnimationClassification> _MeleeAnimations;
  bool isAnimated = false;  // the list has an entry
  int lastPlayedAnimation = 0;
  engine::Ref<WeaponMelee> _weapon;

  void Initialize(WeaponMelee* weapon);
  // Starts the next swing unless the last one still plays. Takes the swing's clip length as the
  // weapon's attack delay.
  void PlayAttackAnimation();

  static void Reflect(engine::RecordBuilder<MeleeAttackAnimationProperties>& b);

 private:
  void Play(int index);
};

}  // namespace Korvane
