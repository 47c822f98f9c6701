#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

class TweenCore;

// A handle to a running tween (cheap to copy; a handle to a killed tween does nothing). Setters
// chain:  Tweens::Move(t, end, 0.5f).SetEase(Ease::OutSine).SetId("door").OnComplete(done);
// A tween starts on the first tween step after it was made (after its delay); its start value
// is read then. It advances once a frame in scaled time, or unscaled with SetUpdate(true).
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.0f);
  Tween& SetEase(const AnimationCurve& curve);  // the curve over 0..1 maps time to progress
  Tween& SetDelay(float seconds);
  Tween& SetId(const std::string& id);
  // Kill-by-target finds it; the tween dies quietly once the target is destroyed.
  Tween& SetTarget(Object* target);
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  Tween& SetAutoKill(bool autoKill);  // false: a completed tween stays for Restart
  Tween& SetRelative(bool relative = true);  // the end value is added to the start value
  Tween& From();  // run from the given value to the current one
  Tween& OnStart(std::function<void()> f);
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnStepComplete(std::function<void()> f);  // each loop's end
  Tween& OnComplete(std::function<void()> f);
  Tween& OnKill(std::function<void()> f);

  void Play();
  void Pause();
  void TogglePause();
  void Restart();
  void Rewind();   // back to the start, paused
  void Complete();  // to the end now, firing what lies between (a forever loop ends its current loop)
  void Kill(bool complete = false);
  void Goto(float position, bool andPlay = false);  // seconds into the tween, without delay

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  int CompletedLoops() const;
  const std::string& id() const;
  bool valid() const { return core_ != nullptr; }
  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LoopType, {"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2})
