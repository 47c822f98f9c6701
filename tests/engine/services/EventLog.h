#pragma once
// Records SDK callbacks from any thread, with the thread each one came on.
#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../io/IoTestSupport.h"
#include "engine/services/CallbackThread.h"
#include "engine/services/ServiceClock.h"

namespace testutil {

// A step for WaitFor under the manual service clock: a few simulated milliseconds pass and every
// callback they make due has run. Nothing happens on the real clock.
inline void AdvanceServices() {
  if (!engine::ServiceClock::manual()) return;
  engine::ServiceClock::Advance(0.005);
  engine::CallbackThread::WaitIdle();
}

// Under the manual clock: lets `seconds` of simulated time pass and waits until every callback
// due by then has run, so that what has not arrived by now never will within that time.
inline bool SettleServices(double seconds = 10.0) {
  engine::ServiceClock::Advance(seconds);
  return engine::CallbackThread::WaitIdle();
}

class EventLog {
 public:
  void Add(const std::string& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
    threads_.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  bool Has(const std::string& event) const {
    auto e = Events();
    return std::find(e.begin(), e.end(), event) != e.end();
  }
  bool WaitFor(const std::string& event, double seconds = 5.0) const {
    return testutil::WaitFor([&] { return Has(event); }, seconds, AdvanceServices);
  }
  // True when no event arrived on `thread` (SDK callbacks come on the SDK's own thread).
  bool NoneOn(std::thread::id thread) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(threads_.begin(), threads_.end(), thread) == threads_.end();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

}  // namespace testutil
