#pragma once
#include <functional>
#include <memory>
#include <thread>

namespace engine {

// A worker thread that runs posted work once its delay has passed (on the ServiceClock), in due
// order (ties in posting order). The simulated SDKs deliver their callbacks from one, as real SDKs
// do from theirs; game code hands what touches game state to the MainThreadQueue.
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

  // Every live callback thread re-reads the clock (ServiceClock moved or changed mode).
  static void WakeAll();
  // Waits (up to `seconds` of real time) until no callback thread runs a callback or has work that
  // is due; false on time-out. With the manual clock, everything due by its time has then run.
  static bool WaitIdle(double seconds = 5.0);

  struct Inner;  // the state the thread shares with this object (defined in the source file)

 private:
  std::shared_ptr<Inner> inner_;
  std::thread thread_;
};

}  // namespace engine
