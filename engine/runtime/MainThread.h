#pragma once
#include <thread>

namespace engine {

// The thread that runs frames: the one that made the latest runtime. Scene objects, Ref and the
// object table behind it, the main-thread queue's drain and HTTP requests belong to it; other
// threads (SDK callbacks, workers) reach game state only through MainThreadQueue.
class MainThread {
 public:
  static void Claim();      // Runtime's constructor
  static bool IsCurrent();  // also true while no runtime has claimed a thread yet
  static std::thread::id Id();
};

}  // namespace engine
