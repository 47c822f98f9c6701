/*
 * Steps the registered animators, then the animations, once per OnAnimate call. Both lists hold
 * raw pointers, so a component must call Remove before it dies. Its slot is nulled at once and
 * dropped at the end of a step, which keeps the indexes steady while callbacks run.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() { return Runtime::Get().System<AnimationSystem>(); }
AnimationSystem* AnimationSystem::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Animator* a) {
  // A second Add of the same pointer does nothing, so an animator is not stepped twice in a frame.
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}
void AnimationSystem::Remove(Animator* a) {
  // Left as a hole during the step (the list is being walked); compacted after it.
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it != animators_.end()) {
    *it = nullptr;
    dirty_ = true;
  }
}
void AnimationSystem::Add(Animation* a) {
  if (std::find(animations_.begin(), animations_.end(), a) == animations_.end()) animations_.push_back(a);
}
void AnimationSystem::Remove(Animation* a) {
  auto it = std::find(animations_.begin(), animations_.end(), a);
  if (it != animations_.end()) {
    *it = nullptr;
    dirty_ = true;
  }
}

void AnimationSystem::OnAnimate() {
  const TimeState& t = Runtime::Get().time();
  // Animators made during the step wait for the next one.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  const size_t m = animations_.size();
  // One that leaves and comes back during this loop is appended past m: [A, B] becomes [null, B,
  // A] with m still 2, so A waits for the next step.
  for (size_t i = 0; i < m; ++i)
    if (Animation* a = animations_[i]) a->Advance(t.deltaTime);
  if (dirty_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    animations_.erase(std::remove(animations_.begin(), animations_.end(), nullptr), animations_.end());
    dirty_ = false;
  }
}

}  // namespace engine
