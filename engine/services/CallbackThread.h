#pragma once
#include <functional>
#include <memory>
#include <thread>

namespace engine {

// A worker thread that runs posted work once its delay has passed, in due order (ties in posting
// order). The simulated SDKs deliver their callbacks from one, as real SDKs do from theirs; game
// code hands what touches game state to the MainThreadQueue.
class CallbackThread {
 public:
  CallbackThread();
  // Drops work not yet due and stops the thread. Safe from inside a callback as well.
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  void Post(float delaySeconds, std::function<void()> work);
  bool IsCurrent() const;  // true on this worker thread
  size_t pending() const;

 private:
  struct Inner;
  std::shared_ptr<Inner> inner_;
  std::thread thread_;
};

}  // namespace engine
