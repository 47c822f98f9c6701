/*
 * Works out which animation events a playhead crossed in a step and delivers an event to the
 * components of an object. Between is pure arithmetic on unwrapped seconds and returns copies of
 * the events. Send takes one event, finds the receivers through reflection and picks the argument
 * from the signature of the method. Neither keeps any state, so the caller must remember the
 * previous time and whether this is the first step.
 */
#include "engine/anim/ClipEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"

namespace engine {

std::vector<AnimationEvent> ClipEvents::Between(const AnimationClip& clip, float prev, float now, bool first) {
  std::vector<AnimationEvent> due;
  if (clip.events.empty()) return due;
  // Backward play becomes the same half-open interval, so events still come out in clip order.
  if (now < prev) std::swap(prev, now);
  if (first) prev -= 1e-6f;  // just before where it started
  const float len = clip.length;
  if (!clip.isLooping() || len <= 0.0f) {
    for (const auto& e : clip.events)
      if (e.time > prev && e.time <= now) due.push_back(e);
    return due;
  }
  // A very long step is capped at 100 loops.
  const int firstLoop = static_cast<int>(std::floor(prev / len));
  // With length 2, an event at 0.5 and a step from 1.8 to 4.6, loops 0 to 2 are tried: 0.5 is
  // already past, while 2.5 and 4.5 both fire.
  const int lastLoop = std::min(static_cast<int>(std::floor(now / len)), firstLoop + 100);
  for (int k = firstLoop; k <= lastLoop; ++k)
    for (const auto& e : clip.events) {
      const float at = static_cast<float>(k) * len + e.time;
      if (at > prev && at <= now) due.push_back(e);
    }
  return due;
}

void ClipEvents::Send(GameObject* go, const AnimationEvent& e, const std::function<void(const std::string&)>& warn) {
  if (!go) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components())
    if (c->GetType().FindMethod(e.functionName)) targets.emplace_back(c.get());
  if (targets.empty()) {
    if (warn) warn("animation event \"" + e.functionName + "\" has no receiver");
    return;
  }
  // Receivers were gathered as Refs first because a called method may destroy components; one that
  // is gone by its turn is skipped.
  for (auto& r : targets) {
    Component* c = r.Get();
    if (!c) continue;
    const TypeInfo* owner = nullptr;
    const MethodInfo* m = c->GetType().FindMethod(e.functionName, &owner);
    Value arg;
    switch (m->arg) {
      case ArgKind::Int: arg = e.intParameter; break;
      case ArgKind::Float: arg = e.floatParameter; break;
      case ArgKind::String: arg = e.stringParameter; break;
      case ArgKind::Bool: arg = e.intParameter != 0; break;
      case ArgKind::None: break;
      default:
        if (warn) warn("animation event \"" + e.functionName + "\" takes an argument events cannot give");
        continue;
    }
    // The method may be declared by a base type, so owner->self turns the component into the
    // pointer that type expects.
    m->invoke(owner->self(c), arg);
  }
}

}  // namespace engine
