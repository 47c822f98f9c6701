#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

// One clip in a legacy Animation: where it is, how fast, and how much it counts.
class AnimationState {
 public:
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float time = 0.0f;
  float speed = 1.0f;
  float weight = 0.0f;
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own
  int layer = 0;

  float length() const { return clip ? clip->length : 0.0f; }
  float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
  void SetNormalizedTime(float n) { time = n * length(); }

 private:
  friend class Animation;
  std::string source;  // for a queued copy: the state it copies
  float targetWeight = 0.0f, fadeRate = 0.0f;
  bool stopWhenFaded = false;
  bool waiting = false;  // queued behind the others
  float fadeLength = 0.0f;
  float prevTime = 0.0f;
  bool fresh = false;
  bool finishing = false;  // ended in this step: still posed, at its end
};

}  // namespace engine
