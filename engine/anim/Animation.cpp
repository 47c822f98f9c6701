/*
 * Plays named clips by keeping a list of states and blending the enabled ones into the object's
 * transforms. The list is built from the clip fields when a state is first looked up. Play,
 * CrossFade and Blend set weights and fade rates on it, and the queue calls add copies to it,
 * marked by a non-empty source. Advance then moves the times, sends due events, ends finished
 * states, starts a waiting copy and calls Sample to write the pose.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipEvents.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"

namespace engine {

ENGINE_REGISTER(Animation) {
  t.Field("clip", &Animation::clip)
      .Field("animations", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode)
      .Method("Play", &Animation::PlayByName)
      .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

namespace {
const char* kCloneSuffix = " - Queued Clone";
}

// The system holds raw pointers, so this one must leave its list before it dies. Find is null when
// no runtime is current.
Animation::~Animation() {
  if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(this);
}

void Animation::OnEnable() {
  AnimationSystem::Get().Add(this);
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(this);
  Stop();
}

void Animation::Warn(const std::string& what) {
  if (warned_.insert(what).second)
    Log::Warning("Animation on \"" + (gameObject() ? gameObject()->name : std::string("?")) + "\": " + what);
}

// Runs once, so later changes to clip or clips are not picked up; AddClip and RemoveClip edit the
// built list. The default clip goes in first, so on a shared name it wins over an entry of clips.
void Animation::BuildStates() {
  if (built_) return;
  built_ = true;
  auto add = [&](const std::shared_ptr<AnimationClip>& c) {
    if (!c) return;
    for (auto& s : states_)
      if (s->name == c->name) return;
    auto s = std::make_unique<AnimationState>();
    s->name = c->name;
    s->clip = c;
    states_.push_back(std::move(s));
  };
  add(clip);
  for (auto& c : clips) add(c);
}

AnimationState* Animation::Find(const std::string& name, bool warn) {
  BuildStates();
  for (auto& s : states_)
    if (s->name == name) return s.get();
  if (warn) Warn("animation \"" + name + "\" is not in its list of clips");
  return nullptr;
}

AnimationState* Animation::GetState(const std::string& name) { return Find(name, false); }

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) {
  AnimationState* s = Find(name, false);
  return s ? s->clip : nullptr;
}

void Animation::AddClip(const std::shared_ptr<AnimationClip>& c, const std::string& newName) {
  if (!c) return;
  BuildStates();
  if (AnimationState* s = Find(newName, false)) {
    s->clip = c;
    return;
  }
  auto s = std::make_unique<AnimationState>();
  s->name = newName;
  s->clip = c;
  states_.push_back(std::move(s));
}

void Animation::RemoveClip(const std::string& name) {
  BuildStates();
  states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name == name || s->source == name; }),
                states_.end());
}

int Animation::GetClipCount() {
  BuildStates();
  return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return s->source.empty(); }));
}

// The state's own mode comes first, then the component's, then the clip's. Loop on the component
// thus overrides a clip set to Once, unless the state says otherwise.
WrapMode Animation::Wrap(const AnimationState& s) const {
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  if (wrapMode != WrapMode::Default) return wrapMode;
  return s.clip ? s.clip->wrapMode : WrapMode::Once;
}

bool Animation::Loops(const AnimationState& s) const {
  const WrapMode w = Wrap(s);
  return w == WrapMode::Loop || w == WrapMode::PingPong;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool Animation::IsPlaying(const std::string& name) const {
  for (const auto& s : states_)
    if (s->enabled && (s->name == name || s->source == name)) return true;
  return false;
}

// With no fade the others end at once. With one they are only marked here, and Advance lowers
// their weights and disables them at 0. Waiting copies are left alone, so the queue survives a new
// Play.
void Animation::StopOthers(const AnimationState* keep, int layer, PlayMode mode, float fade) {
  for (auto& s : states_) {
    if (s.get() == keep || !s->enabled || s->waiting) continue;
    if (mode == PlayMode::StopSameLayer && s->layer != layer) continue;
    if (fade <= 0.0f) {
      s->enabled = false;
      s->weight = 0.0f;
      s->time = 0.0f;
    } else {
      s->targetWeight = 0.0f;
      s->fadeRate = s->weight / fade;
      s->stopWhenFaded = true;
    }
  }
}

// A state already playing keeps its time, so calling Play on it again does not restart it.
void Animation::StartState(AnimationState& s, float fade, PlayMode mode) {
  const bool was = s.enabled;
  s.waiting = false;
  s.enabled = true;
  s.stopWhenFaded = false;
  if (!was) {
    s.time = s.prevTime = 0.0f;
    s.fresh = true;
  }
  if (fade <= 0.0f) {
    s.weight = s.targetWeight = 1.0f;
    s.fadeRate = 0.0f;
  } else {
    if (!was) s.weight = 0.0f;
    s.targetWeight = 1.0f;
    // Only the missing weight is spread over the fade: from 0.4 with a fade of 0.3 seconds the
    // rate is 0.6 / 0.3 = 2 per second.
    s.fadeRate = (1.0f - s.weight) / fade;
  }
  StopOthers(&s, s.layer, mode, fade);
}

bool Animation::Play(PlayMode mode) {
  if (!clip) return false;
  return Play(clip->name, mode);
}

bool Animation::Play(const std::string& name, PlayMode mode) {
  AnimationState* s = Find(name, true);
  if (!s || !isActiveAndEnabled()) return false;
  StartState(*s, 0.0f, mode);
  return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, PlayMode mode) {
  AnimationState* s = Find(name, true);
  if (!s || !isActiveAndEnabled()) return;
  StartState(*s, fadeLength, mode);
}

// The others keep playing, since StopOthers is not called. Sample divides by the total weight, so
// the target counts only relative to theirs.
void Animation::Blend(const std::string& name, float targetWeight, float fadeLength) {
  AnimationState* s = Find(name, true);
  if (!s) return;
  if (!s->enabled) {
    s->enabled = true;
    s->weight = 0.0f;
    s->time = s->prevTime = 0.0f;
    s->fresh = true;
  }
  s->targetWeight = Mathf::Clamp01(targetWeight);
  s->fadeRate = fadeLength > 0.0f ? std::fabs(s->targetWeight - s->weight) / fadeLength : 0.0f;
  if (fadeLength <= 0.0f) s->weight = s->targetWeight;
}

AnimationState* Animation::CrossFadeQueued(const std::string& name, float fadeLength, QueueMode queue, PlayMode mode) {
  AnimationState* original = Find(name, true);
  if (!original || !isActiveAndEnabled()) return nullptr;
  auto copy = std::make_unique<AnimationState>();
  copy->name = name + kCloneSuffix;
  copy->source = name;
  copy->clip = original->clip;
  copy->speed = original->speed;
  copy->wrapMode = original->wrapMode;
  copy->layer = original->layer;
  copy->fadeLength = fadeLength;
  AnimationState* raw = copy.get();
  states_.push_back(std::move(copy));
  if (queue == QueueMode::PlayNow) {
    StartState(*raw, fadeLength, mode);
  } else {
    raw->waiting = true;
    if (!isPlaying()) StartState(*raw, fadeLength, mode);
  }
  // Growing the list does not move the state, but the pointer dies once the copy ends and Advance
  // or Stop erases it.
  return raw;
}

AnimationState* Animation::PlayQueued(const std::string& name, QueueMode queue, PlayMode mode) {
  return CrossFadeQueued(name, 0.0f, queue, mode);
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->weight = 0.0f;
    s->time = 0.0f;
    s->waiting = false;
  }
  states_.erase(std::remove_if(states_.begin(), states_.end(), [](const auto& s) { return !s->source.empty(); }), states_.end());
}

void Animation::Stop(const std::string& name) {
  for (auto& s : states_)
    if (s->name == name || s->source == name) {
      // A copy stopped by name stays in the list until the next Advance drops it.
      s->enabled = false;
      s->weight = 0.0f;
      s->time = 0.0f;
      s->waiting = false;
    }
}

void Animation::Rewind() {
  for (auto& s : states_) s->time = s->prevTime = 0.0f;
}

void Animation::Rewind(const std::string& name) {
  if (AnimationState* s = Find(name, true)) s->time = s->prevTime = 0.0f;
}

void Animation::Advance(float dt) {
  BuildStates();
  // An event can destroy this component, so self is tested before each send and again after the
  // last, before members are touched.
  Ref<Animation> self(this);
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled || s.waiting) continue;
    s.prevTime = s.time;
    // A fresh state is shown at its starting time before dt counts. Its event window then has no
    // width, so Between is told through first that this is the opening step.
    if (!s.fresh) s.time += dt * s.speed;
    if (s.fadeRate > 0.0f) {
      s.weight = Mathf::MoveTowards(s.weight, s.targetWeight, s.fadeRate * dt);
      if (s.weight == s.targetWeight) s.fadeRate = 0.0f;
    }
    if (s.clip) {
      const bool first = s.fresh;
      // Looping times run on unwrapped, while the others are cut at the clip length: with length
      // 1.2, a step from 1.1 to 1.3 asks for 1.1 to 1.2. The result is a separate list, so changes
      // a handler makes to the clip's events do not disturb the loop.
      std::vector<AnimationEvent> due = ClipEvents::Between(*s.clip, s.prevTime, std::min(s.time, Loops(s) ? s.time : s.length()), first);
      for (const auto& e : due) {
        if (!self) return;
        ClipEvents::Send(gameObject(), e, [this](const std::string& w) { Warn(w); });
      }
      if (!self) return;
    }
    s.fresh = false;
    AnimationState& st = *states_[i];  // events may have added states
    const WrapMode w = Wrap(st);
    if ((w == WrapMode::Once || w == WrapMode::Default) && st.time >= st.length()) {
      st.enabled = false;
      st.finishing = st.weight > 0.0f;  // its last pose still shows
      st.time = st.length();
    } else if (st.stopWhenFaded && st.weight <= 0.0f) {
      st.enabled = false;
      st.time = 0.0f;
    }
  }
  // Finished copies go; copies waiting behind the others start once nothing else plays.
  states_.erase(std::remove_if(states_.begin(), states_.end(), [](const auto& s) { return !s->source.empty() && !s->enabled && !s->waiting; }),
                states_.end());
  bool othersPlaying = false;
  for (auto& s : states_) othersPlaying = othersPlaying || (s->enabled && !s->waiting);
  if (!othersPlaying)
    for (auto& s : states_)
      if (s->waiting) {
        // One copy starts per step, in the order of queueing. It then counts as playing and holds
        // back the rest.
        StartState(*s, s->fadeLength, PlayMode::StopSameLayer);
        break;
      }
  Sample();
}

// Sums value times weight per transform channel over all states, then writes each channel once, so
// a later state does not overwrite an earlier one. Channels no curve reaches are left as they are.
void Animation::Sample() {
  struct Channel {
    Transform* t;
    AnimationCurveBinding::Property p;
    float sum = 0.0f, weight = 0.0f;
  };
  std::vector<Channel> ch;
  for (const auto& s : states_) {
    const bool ending = s->finishing;
    s->finishing = false;
    if ((!s->enabled && !ending) || s->waiting || s->weight <= 0.0f || !s->clip || s->clip->curves.empty()) {
      if (ending) {
        s->weight = 0.0f;
        s->time = 0.0f;
      }
      continue;
    }
    const AnimationClip& c = *s->clip;
    float t = s->time;
    const WrapMode w = Wrap(*s);
    // With length 2 and time 2.5, Loop gives 0.5, PingPong 1.5 and the other modes 2.
    if (c.length > 0.0f) t = w == WrapMode::Loop ? Mathf::Repeat(t, c.length) : w == WrapMode::PingPong ? Mathf::PingPong(t, c.length) : Mathf::Clamp(t, 0.0f, c.length);
    for (const auto& b : c.curves) {
      Transform* tr = b.path.empty() ? transform() : transform()->Find(b.path);
      if (!tr) continue;
      auto it = std::find_if(ch.begin(), ch.end(), [&](const Channel& x) { return x.t == tr && x.p == b.property; });
      if (it == ch.end()) {
        ch.push_back({tr, b.property});
        it = ch.end() - 1;
      }
      it->sum += b.curve.Evaluate(t) * s->weight;
      it->weight += s->weight;
    }
    if (ending) {
      s->weight = 0.0f;
      s->time = 0.0f;
    }
  }
  for (const auto& c : ch) {
    // Dividing by the total makes this an average: 10 at weight 0.25 and 20 at 0.75 give 17.5, and
    // a lone state at 0.3 shows its full value. The total is above 0, as states without weight add
    // no channel.
    const float v = c.sum / c.weight;
    // The order of the Property enum matters: 0 to 2 are position, 3 to 5 Euler angles and 6 to 8
    // scale. One axis is replaced; the other two are read back first.
    const int i = static_cast<int>(c.p);
    if (i < 3) {
      Vector3 p = c.t->localPosition();
      p[i] = v;
      c.t->SetLocalPosition(p);
    } else if (i < 6) {
      Vector3 e = c.t->localEulerAngles();
      e[i - 3] = v;
      c.t->SetLocalEulerAngles(e);
    } else {
      Vector3 s = c.t->localScale();
      s[i - 6] = v;
      c.t->SetLocalScale(s);
    }
  }
}

}  // namespace engine
