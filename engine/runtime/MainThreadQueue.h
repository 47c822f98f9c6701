#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

// The one way work from another thread (SDK callbacks) reaches game state: posted here, run on
// the main thread at the start of the next frame, in posting order.
//
// Work that touches a scene object names it as its owner, as scheduled calls do: it runs only if
// the owner still lives at the drain, so a continuation capturing a behaviour never runs after
// the behaviour is destroyed. Make the owner's Ref on the main thread (before handing the
// callback to the SDK) and copy it into the callback: a Ref may be copied on any thread, but
// only the main thread resolves it.
class MainThreadQueue {
 public:
  // Runs `work` at the next drain if `owner` is still alive then (never, if it was null).
  static void Post(const Ref<Object>& owner, std::function<void()> work);
  // For work that touches no scene object (log lines, plain data).
  static void PostUnowned(std::function<void()> work);
  static size_t Pending();
  // Runs everything posted before the call (work posted meanwhile waits for the next drain);
  // work whose owner is gone is dropped. Main thread only.
  static void Drain();
  static void Clear();
};

}  // namespace engine
