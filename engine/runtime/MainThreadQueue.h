#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The one way work from another thread (SDK callbacks) reaches game state: posted here, run on
// the main thread at the start of the next frame, in posting order.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  static size_t Pending();
  // Runs everything posted before the call (work posted meanwhile waits for the next drain).
  static void Drain();
  static void Clear();
};

}  // namespace engine
