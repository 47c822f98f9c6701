/*
 * Carries a tween through its life: waiting out the delay, starting, looping, completing, being
 * killed or restarted. Advance, called by the tween system, and the handle's Goto and Complete all
 * lead to GotoFull, which moves the position, counts loops and fires the progress callbacks, while
 * the subclass's Apply writes the values. A callback may kill the tween, so GotoFull tests active
 * again after calling one. The Tween methods edit the shared core or forward to it, and do nothing
 * on an empty handle.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace engine {

float TweenCore::FullDuration() const {
  return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
}

float TweenCore::Eased(float fraction) const {
  if (curve) {
    if (fraction <= 0.0f) return curve->Evaluate(0.0f);
    if (fraction >= 1.0f) return curve->Evaluate(1.0f);
    return curve->Evaluate(fraction);
  }
  return EaseValue(ease, fraction, overshoot, period);
}

void TweenCore::Advance(float dt) {
  if (!active || !playing || complete) return;
  if (TargetGone()) {
    DoKill();
    return;
  }
  // The step that ends the delay also starts the tween: with delay 0.5 and 0.4 elapsed, a step of
  // 0.3 leaves 0.2 to run.
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    dt = delayElapsed - delay;  // what is left of this step after the delay
  }
  GotoFull(position + dt);
}

void TweenCore::GotoFull(float p) {
  if (!active) return;
  // Startup comes before onStart, and neither runs again after a restart, since DoRestart leaves
  // both flags set.
  if (!started) {
    started = true;
    Startup();
  }
  if (!startFired) {
    startFired = true;
    if (onStart) onStart();
    if (!active) return;
  }
  const bool finishing = loops >= 0 && p >= FullDuration();
  if (finishing) p = FullDuration();
  if (p < 0.0f) p = 0.0f;
  int loop;
  float fraction;
  // The end needs its own case: with three loops of 2 seconds, p = 6 would divide into loop 3 at
  // fraction 0, but must be loop 2 at fraction 1. Before the end, p = 5 gives loop 2 at fraction
  // 0.5.
  if (finishing) {
    loop = loops > 0 ? loops - 1 : 0;
    fraction = 1.0f;
  } else if (duration <= 0.0f) {
    loop = 0;
    fraction = 1.0f;
  } else {
    loop = static_cast<int>(std::floor(p / duration));
    fraction = (p - static_cast<float>(loop) * duration) / duration;
  }
  // Loops ended on the way: each ends exactly, then the next one begins.
  while (completedLoops < loop) {
    Apply(1.0f, completedLoops);
    if (!active) return;
    ++completedLoops;
    if (onStepComplete) onStepComplete();
    if (!active) return;
    OnLoopStart();
  }
  position = p;
  Apply(fraction, loop);
  if (!active) return;
  if (onUpdate) onUpdate();
  if (!active) return;
  if (finishing && !complete) {
    complete = true;
    completedLoops = loops > 0 ? loops : 1;
    if (onStepComplete) onStepComplete();
    if (!active) return;
    if (onComplete) onComplete();
    // A nested child stays active so that its sequence can rewind it for another loop.
    if (active && autoKill && !nested) DoKill();
  }
}

void TweenCore::DoComplete() {
  if (!active || complete) return;
  if (loops < 0) loops = completedLoops + 1;  // a forever loop ends with its current loop
  if (delayElapsed < delay) delayElapsed = delay;
  GotoFull(FullDuration());
}

void TweenCore::DoKill() {
  if (!active) return;
  // Cleared first, so a callback that kills again returns at the check above and onKill runs once.
  active = false;
  playing = false;
  OnKilled();
  if (onKill) onKill();
}

void TweenCore::DoRestart() {
  if (!active) return;
  if (started) {
    Apply(0.0f, 0);
    OnLoopStart();
  }
  position = 0.0f;
  completedLoops = 0;
  complete = false;
  delayElapsed = 0.0f;
  playing = true;
}

// ---- handle ----

Tween& Tween::SetEase(Ease e, float overshoot, float period) {
  if (core_) {
    core_->ease = e;
    core_->overshoot = overshoot;
    core_->period = period;
    // Eased prefers a curve whenever there is one, so an old curve would hide the new ease.
    core_->curve.reset();
  }
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& c) {
  if (core_) core_->curve = std::make_unique<AnimationCurve>(c);
  return *this;
}
Tween& Tween::SetDelay(float s) {
  if (core_) core_->delay = s > 0.0f ? s : 0.0f;
  return *this;
}
Tween& Tween::SetId(const std::string& id) {
  if (core_) core_->id = id;
  return *this;
}
Tween& Tween::SetTarget(Object* t) {
  if (core_) {
    core_->target = t;
    // Lets TargetGone tell a destroyed target from a tween that never had one.
    core_->hasTarget = t != nullptr;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (core_) core_->ignoreTimeScale = ignoreTimeScale;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}
Tween& Tween::From() {
  if (core_) core_->from = true;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
  if (core_) core_->onStart = std::move(f);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
  if (core_) core_->onUpdate = std::move(f);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
  if (core_) core_->onStepComplete = std::move(f);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  if (core_) core_->onComplete = std::move(f);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
  if (core_) core_->onKill = std::move(f);
  return *this;
}

// This does not revive a completed tween: Advance returns while complete is set, so that takes
// Restart.
void Tween::Play() {
  if (core_ && core_->active) core_->playing = true;
}
void Tween::Pause() {
  if (core_ && core_->active) core_->playing = false;
}
void Tween::TogglePause() {
  if (core_ && core_->active) core_->playing = !core_->playing;
}
void Tween::Restart() {
  if (core_) core_->DoRestart();
}
void Tween::Rewind() {
  if (!core_ || !core_->active) return;
  core_->DoRestart();
  core_->playing = false;
}
void Tween::Complete() {
  if (core_) core_->DoComplete();
}
void Tween::Kill(bool complete) {
  if (!core_) return;
  std::shared_ptr<TweenCore> keep = core_;  // callbacks may drop the last other handle
  // Completing may already have killed the tween through autoKill; DoKill then returns at once and
  // onKill is not fired twice.
  if (complete) keep->DoComplete();
  keep->DoKill();
}
void Tween::Goto(float position, bool andPlay) {
  if (!core_ || !core_->active) return;
  core_->delayElapsed = core_->delay;
  // GotoFull only counts loops upwards, so a move back starts over from zero and runs forward,
  // firing the callbacks of the loops it passes. DoRestart clears delayElapsed, hence the second
  // assignment.
  if (position < core_->position) core_->DoRestart();
  core_->delayElapsed = core_->delay;
  core_->GotoFull(position);
  if (core_->active) core_->playing = andPlay;
}

bool Tween::IsActive() const { return core_ && core_->active; }
bool Tween::IsPlaying() const { return core_ && core_->active && core_->playing && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0.0f;
  return includeLoops ? core_->FullDuration() : core_->duration;
}
float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0.0f;
  if (includeLoops || core_->duration <= 0.0f) return core_->position;
  return core_->position - static_cast<float>(core_->completedLoops) * core_->duration;
}
float Tween::ElapsedPercentage(bool includeLoops) const {
  if (!core_) return 0.0f;
  float d = Duration(includeLoops);
  // A zero or endless length allows no ratio, so the answer is 0 until completion and 1 after it.
  if (!(d > 0.0f) || std::isinf(d)) return core_->complete ? 1.0f : 0.0f;
  return Elapsed(includeLoops) / d;
}
int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
const std::string& Tween::id() const {
  // Static, because the returned reference must outlive the call.
  static const std::string none;
  return core_ ? core_->id : none;
}

}  // namespace engine
