/*
 * Picks and starts the swings of a melee weapon. Initialize must give it the weapon first;
 * PlayAttackAnimation then chooses an index, and Play starts the animation and sound of that
 * entry. Play also records the swing's timing and writes the clip length back into the weapon as
 * its attack delay, so animation and attack rate stay in step.
 */
#include "game/fps/MeleeAttackAnimationProperties.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/fps/WeaponMelee.h"

namespace Korvane {

void AttackAnimationClassification::Reflect(engine::RecordBuilder<AttackAnimationClassification>& b) {
  using A = AttackAnimationClassification;
  b.Field("animationClip", &A::animationClip)
      .Field("attackSound", &A::attackSound)
      .Field("attackStartTime", &A::attackStartTime);
}

void MeleeAttackAnimationProperties::Reflect(engine::RecordBuilder<MeleeAttackAnimationProperties>& b) {
  using P = MeleeAttackAnimationProperties;
  b.Field("_weaponAnimation", &P::_weaponAnimation)
      .Field("playRandom", &P::playRandom)
      .Field("currentClipLength", &P::currentClipLength)
      .Field("currentAttackStartTime", &P::currentAttackStartTime)
      .Field("currentClipPlayed", &P::currentClipPlayed)
      .Field("_MeleeAnimations", &P::_MeleeAnimations)
      .Field("isAnimated", &P::isAnimated)
      .Field("lastPlayedAnimation", &P::lastPlayedAnimation)
      .Field("_weapon", &P::_weapon);
}

void MeleeAttackAnimationProperties::Initialize(WeaponMelee* weapon) {
  _weapon = weapon;
  isAnimated = !_MeleeAnimations.empty();
}

void MeleeAttackAnimationProperties::PlayAttackAnimation() {
  const int count = static_cast<int>(_MeleeAnimations.size());
  if (count == 0) return;
  // The index is a registered field and the list can change size, so a value outside it falls back
  // to the first swing. With three entries both -1 and 3 become 0.
  if (lastPlayedAnimation < 0 || lastPlayedAnimation >= count) lastPlayedAnimation = 0;
  if (_weaponAnimation && _weaponAnimation->IsPlaying(_MeleeAnimations[lastPlayedAnimation].animationClip)) return;
  if (playRandom) {
    lastPlayedAnimation = engine::Random::RangeInt(0, count);
    Play(lastPlayedAnimation);
    return;
  }
  Play(lastPlayedAnimation);
  // Steps to the next swing and wraps at the end: with three entries, index 2 gives (2 + 1) % 3 =
  // 0.
  lastPlayedAnimation = (lastPlayedAnimation + 1) % count;
}

// Indexes the list unchecked, so the caller must pass a value from 0 to size - 1.
// PlayAttackAnimation sees to that.
void MeleeAttackAnimationProperties::Play(int index) {
  const AttackAnimationClassification& entry = _MeleeAnimations[static_cast<size_t>(index)];
  WeaponMelee* weapon = _weapon.Get();
  if (_weaponAnimation) _weaponAnimation->CrossFade(entry.animationClip, 0.0f, engine::PlayMode::StopAll);
  if (entry.attackSound) {
    // The sound is placed at the weapon's position, so without a weapon it is skipped.
    if (weapon) engine::AudioSource::PlayClipAtPoint(entry.attackSound, weapon->transform()->position());
  } else {
    engine::Log::Info("No audio clip assigned for the animation" + entry.animationClip);
  }
  currentAttackStartTime = entry.attackStartTime;
  // Without an animation player this is null, which leads to the fallback length below.
  currentClipPlayed = _weaponAnimation ? _weaponAnimation->GetClip(entry.animationClip) : nullptr;
  // Without its clip the swing keeps the weapon's current delay as its length.
  if (currentClipPlayed) {
    currentClipLength = currentClipPlayed->length;
    // This delay is also what a later swing without a clip reads back: after a clip of 0.8 s such
    // a swing gets 0.8 s too, unless other code has changed the delay.
    if (weapon) weapon->_MeleeAttack.attackDelay = currentClipPlayed->length;
  } else if (weapon) {
    currentClipLength = weapon->_MeleeAttack.attackDelay;
  }
}

}  // namespace Korvane
