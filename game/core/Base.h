#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Quillet {

// Base of the kit's components: delayed actions that run as routines of this component, and tween
// sequences it owns. Sequences die with the object: switching it off or destroying it kills them
// without completing. A subclass that overrides OnDisable or OnDestroy calls Base's first.
class Base : public engine::Behaviour {
  ENGINE_COMPONENT(Base, engine::Behaviour)

 public:
  // Sequences made through Sequence() and still alive (killed and completed ones drop out).
  std::vector<engine::Sequence> sequences;

  void Activate();
  void Deactivate();

  // Calls `action` once the remaining time, starting at `delay`, has gone below 0. The first
  // frame's time is taken at once, so a delay of 0 fires on a later frame, never in the calling
  // one; a negative delay fires inside this call. Scaled time (none passes while the game is
  // paused) unless `timeIndependent`. Stopping this component's routines, or switching off or
  // destroying its object, cancels the wait without the call.
  engine::Coroutine DelayAction(float delay, std::function<void()> action, bool timeIndependent = false);

  // A UI element (rectangle transform) works in anchored position, anything else in world space.
  virtual engine::Vector3 GetPosition() const;
  virtual void SetPosition(const engine::Vector3& position);
  virtual void SetPositionX(float x);
  virtual void SetRotation(const engine::Quaternion& rotation);

  // Plays the tweens one after another, owned by this component. On the "UI" layer it runs in
  // unscaled time, so panels animate while the game is paused.
  virtual engine::Sequence Sequence(const std::vector<engine::Tween>& tweens);
  // Kills (optionally completing first) every owned sequence with that id, last to first.
  virtual void KillSequence(const std::string& id, bool complete = false);
  virtual void KillSequences(bool complete = false);
  virtual bool ContainsSequence(const std::string& id);

  // Tweens meant to be handed to Sequence.
  virtual engine::Tween Delay(float delay);
  virtual engine::Tween OnFinish(std::function<void()> callback);
  virtual engine::Tween Move(const engine::Vector3& endValue, float duration);
  virtual engine::Tween Rotate(const engine::Quaternion& endValue, float duration);
  // Alpha of the object's Image, else of its Text. An object with neither is a set-up fault:
  // logged with the object's name, and the tween changes nothing (it only takes its time).
  virtual engine::Tween Fade(float endValue, float duration);
  virtual void SetFade(float fade);

  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayRoutine(float delay, std::function<void()> action, bool timeIndependent);
  void Forget(const engine::TweenCore* sequence);
  void DropFinished();
};

}  // namespace Quillet
