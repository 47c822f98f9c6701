/*
 * Runs child tweens and callbacks from one timeline that is itself a tween. The builder calls add
 * entries with a start time, and Recompute sorts them and derives the duration that
 * TweenCore::GotoFull divides into loops. On each step Apply turns the loop fraction into a time
 * and drives the children through their own GotoFull, because the tween system drops a child once
 * it is adopted. OnLoopStart winds the entries back for the next loop, and killing the sequence
 * kills its children.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/runtime/Log.h"

namespace engine {

namespace {
SequenceCore* Core(const std::shared_ptr<TweenCore>& c) { return static_cast<SequenceCore*>(c.get()); }
}  // namespace

bool SequenceCore::Adopt(const Tween& t) {
  TweenCore* c = t.core().get();
  if (!c) return false;
  if (c == this || c->nested || !c->active || c->started) {
    Log::Error("Sequence: a tween that has started, is killed or is already in a sequence cannot be added");
    return false;
  }
  if (c->loops < 0) c->loops = 1;  // a forever loop would never let the timeline end
  c->nested = true;
  return true;
}

void SequenceCore::Recompute() {
  // Stable, so entries with the same time keep the order they were added in, and one that Prepend
  // puts at the front stays first.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
  float end = 0.0f;
  for (const auto& e : entries) {
    // Delay and loops count towards the length: a child at 1 with delay 0.5 and two loops of 2
    // seconds ends at 5.5. A child changed after it was added is measured again only at the next
    // Recompute.
    float d = e.tween ? e.tween->delay + e.tween->FullDuration() : 0.0f;
    end = std::max(end, e.at + d);
  }
  duration = end;
}

void SequenceCore::Shift(float seconds) {
  for (auto& e : entries) e.at += seconds;
  lastAppendAt += seconds;
}

void SequenceCore::Apply(float fraction, int /*loop*/) {
  const float t = Eased(fraction) * duration;
  // Index loop: a call may append to this very sequence.
  for (size_t i = 0; i < entries.size() && active; ++i) {
    Entry& e = entries[i];
    if (e.callback) {
      if (!e.fired && t >= e.at) {
        e.fired = true;
        // Copied first, because a callback that appends can reallocate entries and destroy the
        // function being run.
        std::function<void()> call = e.callback;
        call();
      }
      continue;
    }
    std::shared_ptr<TweenCore> c = e.tween;
    if (!c->active || c->complete || c->TargetGone()) continue;
    const float local = t - e.at - c->delay;
    // Not reached yet. At the end of a loop no child is skipped here, even if rounding leaves
    // local just below zero.
    if (local < 0.0f && !(fraction >= 1.0f)) continue;
    c->delayElapsed = c->delay;
    c->GotoFull(std::max(0.0f, local));
  }
}

void SequenceCore::OnLoopStart() {
  // Backwards, so where several children drive one value, the earliest is applied last and its
  // start value stands.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    it->fired = false;
    if (!it->tween) continue;
    TweenCore& c = *it->tween;
    if (c.started && !c.TargetGone()) c.Apply(0.0f, 0);
    c.complete = false;
    c.completedLoops = 0;
    c.position = 0.0f;
  }
}

void SequenceCore::OnKilled() {
  for (auto& e : entries)
    if (e.tween) e.tween->DoKill();
}

// ---- handle ----

Sequence& Sequence::Append(Tween tween) {
  SequenceCore* s = Core(core_);
  if (!s || !s->Adopt(tween)) return *this;
  s->lastAppendAt = s->duration;
  s->entries.push_back({s->duration, tween.core(), nullptr, false});
  s->Recompute();
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  SequenceCore* s = Core(core_);
  if (!s || !s->Adopt(tween)) return *this;
  s->entries.push_back({s->lastAppendAt, tween.core(), nullptr, false});
  s->Recompute();
  return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
  SequenceCore* s = Core(core_);
  if (!s || !s->Adopt(tween)) return *this;
  s->entries.push_back({std::max(0.0f, at), tween.core(), nullptr, false});
  s->Recompute();
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  SequenceCore* s = Core(core_);
  if (!s || !s->Adopt(tween)) return *this;
  // Adopt has already made an endless child finite, so this shift is finite too.
  s->Shift(tween.core()->delay + tween.core()->FullDuration());
  s->entries.insert(s->entries.begin(), {0.0f, tween.core(), nullptr, false});
  s->lastAppendAt = 0.0f;
  s->Recompute();
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  SequenceCore* s = Core(core_);
  if (!s) return *this;
  // An interval is an empty stretch at the end of the timeline.
  s->entries.push_back({s->duration + std::max(0.0f, seconds), nullptr, [] {}, false});
  s->Recompute();
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  SequenceCore* s = Core(core_);
  if (s) {
    s->Shift(std::max(0.0f, seconds));
    s->Recompute();
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  SequenceCore* s = Core(core_);
  if (s) {
    s->entries.push_back({s->duration, nullptr, std::move(callback), false});
    s->Recompute();
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  SequenceCore* s = Core(core_);
  if (s) {
    s->entries.push_back({std::max(0.0f, at), nullptr, std::move(callback), false});
    s->Recompute();
  }
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
  SequenceCore* s = Core(core_);
  if (s) {
    s->entries.insert(s->entries.begin(), {0.0f, nullptr, std::move(callback), false});
    s->Recompute();
  }
  return *this;
}

}  // namespace engine
