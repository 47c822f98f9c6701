#include "engine/services/CallbackThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <vector>

#include "engine/services/ServiceClock.h"

namespace engine {

struct CallbackThread::Inner {
  struct Item {
    double due;  // ServiceClock seconds
    uint64_t seq;
    std::function<void()> work;
    bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  uint64_t seq = 0;
  bool stop = false;
  bool running = false;
  std::thread::id id;

  // Owns a share of Inner so that the loop may outlive the CallbackThread object when that
  // object is destroyed from inside one of its own callbacks.
  static void Run(std::shared_ptr<Inner> self);
};

namespace {
// Every live thread, for WakeAll and WaitIdle.
std::mutex gRegistryMutex;
std::vector<std::weak_ptr<CallbackThread::Inner>> gRegistry;
// Moves on with every post and every finished callback: WaitIdle's proof that nothing moved
// while it looked at the threads one by one.
std::atomic<uint64_t> gActivity{0};
}  // namespace

void CallbackThread::Inner::Run(std::shared_ptr<Inner> self) {
  std::unique_lock<std::mutex> lock(self->mutex);
  while (!self->stop) {
    if (self->queue.empty()) {
      self->wake.wait(lock);
      continue;
    }
    const double due = self->queue.top().due;  // a copy: Post may move the queue
    const double now = ServiceClock::Now();
    if (due > now) {
      if (ServiceClock::manual())
        self->wake.wait(lock);  // until the clock is advanced (WakeAll) or more is posted
      else
        self->wake.wait_for(lock, std::chrono::duration<double>(due - now));
      continue;
    }
    std::function<void()> work = std::move(const_cast<Item&>(self->queue.top()).work);
    self->queue.pop();
    self->running = true;
    lock.unlock();
    work();
    work = nullptr;  // captured state goes before the lock is taken again
    lock.lock();
    self->running = false;
    ++gActivity;
  }
}

CallbackThread::CallbackThread() : inner_(std::make_shared<Inner>()) {
  {
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    std::erase_if(gRegistry, [](const auto& w) { return w.expired(); });
    gRegistry.push_back(inner_);
  }
  std::lock_guard<std::mutex> lock(inner_->mutex);
  thread_ = std::thread(&Inner::Run, inner_);
  inner_->id = thread_.get_id();
}

CallbackThread::~CallbackThread() {
  decltype(inner_->queue) dropped;
  {
    std::lock_guard<std::mutex> lock(inner_->mutex);
    inner_->stop = true;
    dropped.swap(inner_->queue);
  }
  inner_->wake.notify_all();
  if (std::this_thread::get_id() == thread_.get_id())
    thread_.detach();  // the loop ends by itself after the current callback returns
  else
    thread_.join();
}

void CallbackThread::Post(float delaySeconds, std::function<void()> work) {
  const double due = ServiceClock::Now() + (delaySeconds > 0 ? delaySeconds : 0.0);
  {
    std::lock_guard<std::mutex> lock(inner_->mutex);
    if (inner_->stop) return;
    inner_->queue.push({due, inner_->seq++, std::move(work)});
    ++gActivity;
  }
  inner_->wake.notify_all();
}

bool CallbackThread::IsCurrent() const {
  std::lock_guard<std::mutex> lock(inner_->mutex);
  return std::this_thread::get_id() == inner_->id;
}

size_t CallbackThread::pending() const {
  std::lock_guard<std::mutex> lock(inner_->mutex);
  return inner_->queue.size();
}

void CallbackThread::WakeAll() {
  std::lock_guard<std::mutex> registry(gRegistryMutex);
  for (const auto& w : gRegistry)
    if (auto inner = w.lock()) {
      { std::lock_guard<std::mutex> lock(inner->mutex); }  // a thread about to wait sees the new time
      inner->wake.notify_all();
    }
}

bool CallbackThread::WaitIdle(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const uint64_t before = gActivity.load();
    bool idle = true;
    {
      std::lock_guard<std::mutex> registry(gRegistryMutex);
      for (const auto& w : gRegistry) {
        auto inner = w.lock();
        if (!inner) continue;
        std::lock_guard<std::mutex> lock(inner->mutex);
        if (inner->stop && !inner->running) continue;
        if (inner->running || (!inner->queue.empty() && inner->queue.top().due <= ServiceClock::Now())) idle = false;
      }
    }
    if (idle && gActivity.load() == before) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
}

}  // namespace engine
