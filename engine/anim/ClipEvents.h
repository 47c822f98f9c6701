#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class GameObject;

// Firing a clip's events, shared by the animator and the legacy animation player.
struct ClipEvents {
  // The events a playhead passes going from `prev` to `now` (seconds, not wrapped: a looping
  // clip fires each loop's events). A first step also fires the events at its start.
  static std::vector<AnimationEvent> Between(const AnimationClip& clip, float prev, float now, bool first);
  // Calls the event's method on every component of the object that has it, with the argument
  // the method takes. `warn` hears of an event nobody receives.
  static void Send(GameObject* go, const AnimationEvent& e, const std::function<void(const std::string&)>& warn);
};

}  // namespace engine
