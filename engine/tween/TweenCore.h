#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// The state behind a Tween handle. Position is time into the tween counted over all loops,
// not counting the delay.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot, period = 0.0f;
  std::unique_ptr<AnimationCurve> curve;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  bool relative = false;
  bool from = false;
  std::string id;
  Ref<Object> target;
  bool hasTarget = false;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  bool active = true;     // false once killed
  bool playing = true;
  bool started = false;   // start values taken
  bool startFired = false;
  bool complete = false;
  bool nested = false;    // driven by a sequence, not by the tween system
  float delayElapsed = 0.0f;
  float position = 0.0f;
  int completedLoops = 0;

  bool TargetGone() const { return hasTarget && !target; }
  float FullDuration() const;
  float Eased(float fraction) const;  // ease (or curve) of a fraction of one loop
  // The tween system's step: delay first, then the time.
  void Advance(float dt);
  // Moves to a position (clamped to the full duration), firing the callbacks passed on the way.
  void GotoFull(float p);
  void DoComplete();
  void DoKill();
  void DoRestart();

  virtual void Startup() {}
  // Puts the value (or children) at a fraction of one loop; `loop` counts loops done.
  virtual void Apply(float fraction, int loop) = 0;
  // A new loop of Restart or Yoyo begins: sequences rewind their children.
  virtual void OnLoopStart() {}
  virtual void OnKilled() {}
};

// A tween of one value through a getter and a setter.
template <class T>
class ValueTween : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  std::function<T(const T& start)> endFromStart;  // for ends that depend on where it starts
  T start{}, end{}, given{};

  void Startup() override {
    if (TargetGone()) return;
    T current = getter();
    T wanted = endFromStart ? endFromStart(current) : given;
    if (relative && !endFromStart) wanted = Add(current, wanted);
    if (from) {
      start = wanted;
      end = current;
    } else {
      start = current;
      end = wanted;
    }
  }
  void Apply(float fraction, int loop) override {
    if (TargetGone() || !started) return;
    float f = fraction;
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) f = 1.0f - f;
    float e = Eased(f);
    T v = Mix(start, end, e);
    if (loopType == LoopType::Incremental && loop > 0) v = Add(v, Scale(Sub(end, start), static_cast<float>(loop)));
    setter(v);
  }

  // Exact at both ends: a(1 - e) + b e gives a at 0 and b at 1 in floating point.
  static T Mix(const T& a, const T& b, float e);
  static T Add(const T& a, const T& b);
  static T Sub(const T& a, const T& b);
  static T Scale(const T& a, float s);
};

// The value kinds tweens support (defined in ValueTween.cpp).
#define ENGINE_TWEEN_VALUE_KIND(T)                                        \
  template <>                                                             \
  T ValueTween<T>::Mix(const T& a, const T& b, float e);                  \
  template <>                                                             \
  T ValueTween<T>::Add(const T& a, const T& b);                           \
  template <>                                                             \
  T ValueTween<T>::Sub(const T& a, const T& b);                           \
  template <>                                                             \
  T ValueTween<T>::Scale(const T& a, float s);
ENGINE_TWEEN_VALUE_KIND(float)
ENGINE_TWEEN_VALUE_KIND(Vector2)
ENGINE_TWEEN_VALUE_KIND(Vector3)
ENGINE_TWEEN_VALUE_KIND(Color)
ENGINE_TWEEN_VALUE_KIND(Quaternion)
#undef ENGINE_TWEEN_VALUE_KIND

}  // namespace engine
