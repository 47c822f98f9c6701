#pragma once
#include <vector>

#include "engine/runtime/RuntimeSystem.h"

namespace engine {

class Animator;
class Animation;

// The live animators and legacy animations of one runtime, advanced at the animation step of
// each frame (after Update, routines and scheduled calls; before tweens and LateUpdate).
class AnimationSystem : public RuntimeSystem {
 public:
  static AnimationSystem& Get();
  static AnimationSystem* Find();

  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(Animation* a);
  void Remove(Animation* a);
  const std::vector<Animator*>& animators() const { return animators_; }
  const std::vector<Animation*>& animations() const { return animations_; }

  void OnAnimate() override;

 private:
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
  bool dirty_ = false;
};

}  // namespace engine
