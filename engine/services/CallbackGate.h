#pragma once
#include <functional>
#include <mutex>

namespace engine {

// Lets an SDK object promise that none of its callbacks runs once it is closed: callbacks run
// under the gate, and Close() waits for a running one to return. Re-entrant, so a callback may
// close the gate of its own object.
class CallbackGate {
 public:
  bool Run(const std::function<void()>& callback) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (closed_) return false;
    callback();
    return true;
  }
  void Close() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    closed_ = true;
  }
  bool closed() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return closed_;
  }
  // Guards the owner's own state too, so state and callbacks change in one order.
  std::recursive_mutex& mutex() { return mutex_; }

 private:
  mutable std::recursive_mutex mutex_;
  bool closed_ = false;
};

}  // namespace engine
